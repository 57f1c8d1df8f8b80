#pragma once

#include "inifile.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

// The one writer of a settings file in this program. Every window that keeps
// something in the file asks the store of that file to set its keys and
// listens to changed() for what the others set, so no window writes over
// another's keys with a value it remembered from earlier, and the order in
// which the windows save no longer matters. Each write reads the file afresh
// and changes only the keys it was given, so what another program put in the
// file meanwhile (its sections, its keys, its comments) stays.
class SettingsStore : public QObject {
    Q_OBJECT

public:
    using Values = std::vector<std::pair<QString, QString>>; // key, value; written in this order

    /** The store of the settings file at path, shared by every caller in this program that names that file. */
    static SettingsStore &forFile(const QString &path);

    /** A store of its own for the file at path; forFile() is what the windows use. */
    explicit SettingsStore(const QString &path, QObject *parent = nullptr);

    /** The file this store writes. */
    const QString &path() const { return m_path; }

    /** Reads the file as it is now; an unreadable file is moved aside (see readIniFile). After a
     *  read, whoever applied it may hold values another program wrote, so the next set of any key signals. */
    IniRead read();

    /** Sets keys of section in the file, keeping everything else in it; an error text, empty on
     *  success (or, after an unreadable file was moved aside, the notice that says so). */
    QString set(QStringView section, const Values &values);

signals:
    /** A key was given a value other than the one last set through this store (the first set of a key, and the first after a read, always count). */
    void changed(const QString &section, const QString &key, const QString &value);

private:
    QString m_path;
    QHash<QString, QString> m_lastSet; // "section\nkey" in lower case -> value last set through this store
};
