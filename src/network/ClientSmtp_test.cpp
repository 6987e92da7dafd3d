#include "network/ClientSmtp.h"

#include <gtest/gtest.h>

TEST(ClientSmtp, ABodyAsDataSendsIt)
{
    struct Cas
    {
        const char16_t* corps;
        bool utf8;
        QByteArray attendu;
    };
    const Cas cas[] = {
        {u"", false, ".\r\n"},
        {u"Subject: a\r\n\r\ntexte\r\n", false, "Subject: a\r\n\r\ntexte\r\n.\r\n"},
        // a dot that starts the body or a line is doubled, one inside a line is not
        {u".debut\r\n.\r\n..deux\r\nfin.\r\n", false, "..debut\r\n..\r\n...deux\r\nfin.\r\n.\r\n"},
        {u"\r\n.\r\n.", false, "\r\n..\r\n...\r\n"},
        // accents as the server was told: Latin-1 until it announced SMTPUTF8
        {u"Élève\r\n.été", false, "\xC9l\xE8ve\r\n..\xE9t\xE9.\r\n"},
        {u"Élève\r\n.été", true, "\xC3\x89l\xC3\xA8ve\r\n..\xC3\xA9t\xC3\xA9.\r\n"},
    };
    for (const Cas& c : cas) EXPECT_EQ(CorpsPourData(QStringView(c.corps), c.utf8), c.attendu) << QString::fromUtf16(c.corps).toStdString();

    // a long body, its one doubled dot near the end
    const QString grand = QString(2'000'000, u'A') + QStringLiteral("\r\n.fin");
    const QByteArray r = CorpsPourData(grand, true);
    EXPECT_EQ(r.size(), grand.size() + 1 + 3);
    EXPECT_TRUE(r.endsWith("\r\n..fin.\r\n"));
}
