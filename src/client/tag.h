#pragma once

#include <QObject>
#include <QVariant>

// The small integer every component can carry (a seat number, a tile code, a
// countdown), kept as the "tag" property.

/** Stores n as the object's tag. */
inline void setTag(QObject *object, int n)
{
    object->setProperty("tag", n);
}

/** The object's tag; 0 when none was set. */
inline int tag(const QObject *object)
{
    return object->property("tag").toInt();
}
