#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The tally: the player's own totals and, for every opponent he follows, the
// games they played together and who won them, in total and in this session.
// A table of text cells, nine per row: row 0 holds the player's own totals,
// rows 1..n one followed opponent each, in the order they were added. Once a
// file is attached, every change is written to it at once.
class TallyBook : public QObject {
    Q_OBJECT
public:
    static constexpr int Columns = 9;

    // The cells of row 0.
    static constexpr int TotalGames = 1;
    static constexpr int OwnWins = 2;
    static constexpr int HighScore = 3;
    static constexpr int HighestTrail = 4;

    // The cells of an opponent's row; the session counts follow at + SessionOffset.
    static constexpr int GamesTogether = 1;
    static constexpr int HisWins = 2;
    static constexpr int YourWins = 3;
    static constexpr int NeitherWon = 4;
    static constexpr int SessionOffset = 4;

    /** An empty tally: row 0 all "0", no opponents, no file. */
    explicit TallyBook(QObject *parent = nullptr);

    /** 1 + the number of followed opponents. */
    int rowCount() const { return int(m_rows.size()); }
    /** The text of one cell; empty outside the table. */
    QString cell(int row, int column) const;
    /** The followed opponents' names, in row order. */
    QStringList names() const;
    /** The row of a followed opponent (after cleanName), or -1. */
    int rowOf(const QString &name) const;
    /** A name as the table keeps it: CR and LF become blanks, since the text form holds one cell per line. */
    static QString cleanName(const QString &name);

    /** One finished game: total games + 1, and the result against every followed opponent in atTable. ownWin means the player won; winner is then ignored. */
    void addgame(const QString &winner, bool ownWin, const QStringList &atTable);
    /** Adds one to a cell of row 0. */
    void addtomine(int column);
    /** Sets a cell of row 0 to text. */
    void addword(const QString &text, int column);
    /** Stores value in a cell of row 0 when it is greater than the number there; true when it was stored. A cell that is not a number is left alone. */
    bool raiseto(int column, int value);
    /** Starts following an opponent with a row of zeros; false when the name already has a row. */
    bool addopponent(const QString &name);
    /** Stops following an opponent: the rows below move up; false when the name has no row. */
    bool deleteopponent(const QString &name);

    /** The text form: column count, row count, then every cell column by column, one per line, lines ending in CR LF. */
    QString text() const;
    /** Takes a text form as the whole table; false (table unchanged) when it is not one. */
    bool readText(const QString &text);

    /** Start-up: loads the tally file at path, zeroes the session counts and writes every later change there. Returns a notice for the player, empty when all went well. */
    QString open(const QString &path);
    /** The attached file, empty when none. */
    QString path() const { return m_path; }

signals:
    /** Some cell or row changed. */
    void changed();
    /** Something the player should know about the tally file, once per trouble. */
    void notice(const QString &text);

private:
    using Row = std::array<QString, Columns>;
    void increment(int row, int column);
    void commit();

    std::vector<Row> m_rows;
    QString m_path;
    bool m_canWrite = false;
    bool m_writeFailed = false; // a failed write is reported once, until one succeeds again
};
