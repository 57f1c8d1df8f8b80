/*
 * Checks findChatLink and safeChatLinkUrl through QTest data-driven pairs, where each _data slot
 * builds named rows and its twin fetches one row and checks it. findChatLink takes the whole log
 * text and one character index and returns an optional ChatLink whose text, start, length and url
 * must all agree. safeChatLinkUrl maps link text to an openable QUrl, or to an empty QUrl for any
 * scheme or shape that must not be opened.
 */
#include "chatlinks.h"

#include <QTest>

class TestChatLinks : public QObject {
    Q_OBJECT

private slots:
    void linkIsFoundAroundThePointer_data();
    void linkIsFoundAroundThePointer();
    void noLinkWhereNoneMayBeOpened_data();
    void noLinkWhereNoneMayBeOpened();
    void onlySafeSchemesAreOpened_data();
    void onlySafeSchemesAreOpened();
};

// Each row names a character of the log by the text that starts there.
void TestChatLinks::linkIsFoundAroundThePointer_data()
{
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("pointerAt");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("url");

    // The same line is used three times with the pointer inside the host, on the opening
    // parenthesis and on the trailing full stop, and each row expects the same link, so the
    // brackets and punctuation around the link never become part of it.
    const QString parens = "Ann chats: rules (http://quenzar.example/rules). ok";
    QTest::newRow("inside parentheses, before a full stop")
        << parens << "quenzar" << "http://quenzar.example/rules" << "http://quenzar.example/rules";
    QTest::newRow("pointer on the opening parenthesis")
        << parens << "(http" << "http://quenzar.example/rules" << "http://quenzar.example/rules";
    QTest::newRow("pointer on the full stop")
        << parens << "). ok" << "http://quenzar.example/rules" << "http://quenzar.example/rules";
    // The text keeps the capitals as typed while the url is compared through QUrl, which
    // lower-cases scheme and host but keeps the path, so SCORES stays upper case and the two
    // exclamation marks are dropped.
    QTest::newRow("typed in capitals, opened as typed")
        << "Bo chats: HTTP://QUENZAR.EXAMPLE/SCORES!!" << "SCORES" << "HTTP://QUENZAR.EXAMPLE/SCORES"
        << "http://quenzar.example/SCORES";
    // The shortest link accepted is a prefix followed by one character, while a prefix alone is
    // refused.
    QTest::newRow("prefix and one more character") << "see http://x now" << "x now" << "http://x" << "http://x";
    // A trailing slash stays in the link even though the full stop after it is cut.
    QTest::newRow("trailing slash kept") << "https://quenzar.example/." << "quenzar" << "https://quenzar.example/"
                                          << "https://quenzar.example/";
    QTest::newRow("query ending in a digit") << "go http://a.example/t?id=7" << "a.example"
                                             << "http://a.example/t?id=7" << "http://a.example/t?id=7";
    QTest::newRow("ftp") << "tiles at ftp://files.example/set.zip!" << "files" << "ftp://files.example/set.zip"
                         << "ftp://files.example/set.zip";
    QTest::newRow("mailto") << "write mailto:zibbo@quenzar.example." << "zibbo" << "mailto:zibbo@quenzar.example"
                            << "mailto:zibbo@quenzar.example";
    // The link text keeps the bare www form; only the url gains the http scheme.
    QTest::newRow("www opened as http") << "Cy chats: www.quenzar.example" << "www" << "www.quenzar.example"
                                        << "http://www.quenzar.example";
    // The www prefix is found after the colon in the middle of a word, and the closing parenthesis
    // is cut.
    QTest::newRow("prefix inside a word") << "(see:www.quenzar.example)" << "see" << "www.quenzar.example"
                                          << "http://www.quenzar.example";
    // The pointer lies on www, which comes first in the text, yet the row expects the http link
    // further on.
    QTest::newRow("earlier prefix of the table wins") << "www.a.example/http://b.example" << "www"
                                                      << "http://b.example" << "http://b.example";
    QTest::newRow("line breaks end the word") << "one\nhttp://a.example\ntwo" << "a.example" << "http://a.example"
                                              << "http://a.example";
}

void TestChatLinks::linkIsFoundAroundThePointer()
{
    QFETCH(QString, log);
    QFETCH(QString, pointerAt);
    QFETCH(QString, link);
    QFETCH(QString, url);
    // indexOf takes the first match, so each pointerAt string must first occur where the row
    // means; the QVERIFY catches a string absent from the log.
    const int index = log.indexOf(pointerAt);
    QVERIFY(index >= 0);
    const std::optional<ChatLink> found = findChatLink(log, index);
    QVERIFY(found.has_value());
    QCOMPARE(found->text, link);
    // start and length must cut exactly the link text out of the log, not just produce an equal
    // string.
    QCOMPARE(log.mid(found->start, found->length), link);
    QCOMPARE(found->url, QUrl(url));
}

void TestChatLinks::noLinkWhereNoneMayBeOpened_data()
{
    QTest::addColumn<QString>("log");
    QTest::addColumn<int>("index");
    const QString line = "Ann chats: http://quenzar.example";
    // size() is one past the last character, and -1 is before the first; neither lies on any
    // character.
    QTest::newRow("below the last line") << line << int(line.size());
    QTest::newRow("no character") << line << -1;
    // Index 10 is the blank right after "chats:".
    QTest::newRow("on a blank") << line << 10;
    QTest::newRow("word without a prefix") << line << 0;
    // Index 4 lies inside a prefix with nothing after it, one character short of the case accepted
    // above.
    QTest::newRow("http prefix alone") << "go http:// now" << 4;
    QTest::newRow("www prefix alone") << "go www. now" << 4;
    QTest::newRow("mailto prefix alone") << "mailto:" << 2;
    QTest::newRow("file") << "file:///home/ann/.ssh/id_rsa" << 3;
    QTest::newRow("telnet") << "telnet://quenzar.example" << 3;
    QTest::newRow("telnet with www") << "telnet://www.quenzar.example" << 15;
    QTest::newRow("gopher") << "gopher://quenzar.example" << 3;
    QTest::newRow("news") << "news:alt.games.quenzar" << 3;
    QTest::newRow("script") << "javascript:alert(1)" << 3;
    QTest::newRow("empty log") << "" << 0;
}

void TestChatLinks::noLinkWhereNoneMayBeOpened()
{
    QFETCH(QString, log);
    QFETCH(int, index);
    QVERIFY(!findChatLink(log, index).has_value());
}

void TestChatLinks::onlySafeSchemesAreOpened_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("url");
    QTest::newRow("http") << "http://a.example/x" << "http://a.example/x";
    QTest::newRow("https in capitals") << "HTTPS://A.EXAMPLE/X" << "https://a.example/X";
    QTest::newRow("ftp") << "ftp://a.example" << "ftp://a.example";
    QTest::newRow("mailto") << "mailto:ann@a.example" << "mailto:ann@a.example";
    QTest::newRow("www") << "www.a.example" << "http://www.a.example";
    // An empty url column means the link must map to the empty QUrl.
    QTest::newRow("file") << "file:///etc/passwd" << "";
    QTest::newRow("telnet") << "telnet://a.example" << "";
    QTest::newRow("gopher") << "gopher://a.example" << "";
    QTest::newRow("news") << "news:a.b" << "";
    QTest::newRow("script") << "javascript:alert(1)" << "";
    QTest::newRow("program path") << "/usr/bin/xterm" << "";
    // A known scheme is still refused when the host or the address after it is empty.
    QTest::newRow("http without a host") << "http:///etc/passwd" << "";
    QTest::newRow("mailto without an address") << "mailto:" << "";
}

void TestChatLinks::onlySafeSchemesAreOpened()
{
    QFETCH(QString, link);
    QFETCH(QString, url);
    QCOMPARE(safeChatLinkUrl(link), url.isEmpty() ? QUrl() : QUrl(url));
}

// QTEST_APPLESS_MAIN runs the slots without creating an application object.
QTEST_APPLESS_MAIN(TestChatLinks)
#include "tst_chatlinks.moc"
