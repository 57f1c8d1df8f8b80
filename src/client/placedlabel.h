#pragma once

#include <QLabel>
#include <QRect>
#include <QString>

// A label of the window's fixed layout: its text, its place on the parent
// and its style, in one call.
inline QLabel *makelabel(QWidget *parent, const QString &text, const QRect &place, const QString &style)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(place);
    label->setStyleSheet(style);
    return label;
}
