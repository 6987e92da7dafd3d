// Events reach a syslog listener (a Unix datagram socket of the test) with their priority and
// identity; nothing is connected before the first message.
#include "core/system/EventLogger.h"
#include "platform/DatagramListener.h"
#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Sends one message through each writer and compares the datagram with the priority, identity and
// text expected. The listener is bound before the first message, since that message opens the
// connection.
TEST(EventLogger, LignesSyslog)
{
    QTemporaryDir dossier;
    const QString socket = dossier.path() + "/log";
    DatagramListener ecouteur(socket);
    ASSERT_TRUE(ecouteur.IsValid());

    TEventLogger journal("/opt/vw/bin/Console.exe", "2024", socket);
    EXPECT_EQ(journal.NomSource(), "Console 2024");
    // Construction alone must not connect.
    EXPECT_FALSE(journal.SourceEnregistree());

    // Default arguments do not pass through a member pointer, so the identifier and category are
    // given explicitly in the loop.
    struct Cas { void (TEventLogger::*ecrire)(const QString&, uint32_t, uint16_t); int priorite; };
    const Cas cas[] = {
        {&TEventLogger::EcrireMessageErreur, 11},        // user.err
        {&TEventLogger::EcrireMessageAvertissement, 12}, // user.warning
        {&TEventLogger::EcrireMessageInformation, 14},   // user.info
        {&TEventLogger::EcrireMessageSuccesSecurite, 37},// auth.notice
        {&TEventLogger::EcrireMessageEchecSecurite, 36}, // auth.warning
    };
    for (const Cas& c : cas) {
        (journal.*c.ecrire)(QStringLiteral("Base « été » ouverte"), 0, 0);
        // One datagram is read for each message sent, which keeps every line matched to its case.
        const QByteArray d = ecouteur.Receive();
        EXPECT_TRUE(d.startsWith('<' + QByteArray::number(c.priorite) + '>')) << d.constData();
        EXPECT_TRUE(d.contains(" Console-2024[" + QByteArray::number(QCoreApplication::applicationPid()) + "]: ")) << d.constData();
        // With identifier and category both 0, the text follows the tag directly, without a
        // bracketed prefix.
        EXPECT_TRUE(d.endsWith("]: Base « été » ouverte")) << d.constData();
    }
    EXPECT_TRUE(journal.SourceEnregistree());
    journal.EcrireMessageErreur("x", 12, 3);
    EXPECT_TRUE(ecouteur.Receive().endsWith("]: [12/3] x"));
}

// The same logger is used before and after the listener exists: the first message is dropped
// without an error, the second opens the source and arrives.
TEST(EventLogger, SansEcouteurLeMessageEstPerduPuisRetente)
{
    QTemporaryDir dossier;
    const QString socket = dossier.path() + "/log";
    TEventLogger journal("Console", "2024", socket);
    journal.EcrireMessageInformation("perdu");
    EXPECT_FALSE(journal.SourceEnregistree());
    DatagramListener ecouteur(socket);
    journal.EcrireMessageInformation("reçu");
    EXPECT_TRUE(ecouteur.Receive().endsWith("]: reçu"));
}
