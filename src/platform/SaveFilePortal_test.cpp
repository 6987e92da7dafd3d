/*
 * Runs RunSaveFilePortal against a fake portal on a private bus, whose address is passed in each
 * call. The fake's Chosen fields and Code script the next answer, and its other fields hold what
 * the request carried, so they are set before a run and read after it. One fake serves a confirmed
 * run, then a cancelled one. The second test passes an address with no bus behind it.
 */
#include "platform/SaveFilePortal.h"

#include "platform/FakeSaveFilePortal_test.h"

#include <gtest/gtest.h>

// The portal's save dialog is asked for its check boxes, with their states, and gives back the
// file and the states the user left; a cancel changes nothing; without a portal the caller is
// told to show its own dialog.
TEST(SaveFilePortal, ChoicesGoAndComeBack)
{
    FakeSaveFilePortal portail;
    const QString adresse = portail.Start();
    ASSERT_FALSE(adresse.isEmpty()) << "no private bus";

    SaveFileRequest demande;
    demande.Title = QStringLiteral("Exporter la liste");
    demande.CurrentName = QStringLiteral("export.csv");
    demande.CurrentFolder = QStringLiteral("/tmp");
    demande.Filters = {{QStringLiteral("CSV"), {QStringLiteral("*.csv")}}};
    demande.Choices = {{QStringLiteral("2000"), QStringLiteral("Compresser"), false},
                       {QStringLiteral("2001"), QStringLiteral("Chiffrer"), true},
                       {QStringLiteral("2002"), QStringLiteral("Signer"), true}};
    portail.ChosenFile = QStringLiteral("/tmp/liste.csv");
    // Nothing is reported for 2002, which the request has checked, so its state in the answer can
    // only come from the request.
    portail.ChosenStates = {{QStringLiteral("2000"), QStringLiteral("true")}, {QStringLiteral("2001"), QStringLiteral("false")}};

    QString fichier;
    QList<SaveFileChoice> etats;
    ASSERT_EQ(RunSaveFilePortal(demande, fichier, etats, adresse), SaveFileAnswer::Confirmed);
    EXPECT_EQ(portail.Title, demande.Title);
    EXPECT_EQ(portail.Options.value(QStringLiteral("current_name")).toString(), QStringLiteral("export.csv"));
    // Five bytes for a four-character path: the terminating null is part of the value expected on
    // the bus.
    EXPECT_EQ(portail.Options.value(QStringLiteral("current_folder")).toByteArray(), QByteArray("/tmp", 5));
    ASSERT_EQ(portail.Choices.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(portail.Choices[i].Id, demande.Choices[i].Id);
        EXPECT_EQ(portail.Choices[i].Label, demande.Choices[i].Label);
        EXPECT_EQ(portail.Choices[i].Default, demande.Choices[i].Checked ? "true" : "false");
        EXPECT_EQ(portail.Choices[i].Values, 0) << "an empty list of values: a check box";
    }
    EXPECT_EQ(fichier, QStringLiteral("/tmp/liste.csv"));
    ASSERT_EQ(etats.size(), 3);
    EXPECT_TRUE(etats[0].Checked);
    EXPECT_FALSE(etats[1].Checked);
    EXPECT_TRUE(etats[2].Checked) << "not reported: kept";

    // The outputs are given known contents first, so that any write made on a cancel would show.
    portail.Code = 1;
    fichier = QStringLiteral("inchangé");
    etats.clear();
    EXPECT_EQ(RunSaveFilePortal(demande, fichier, etats, adresse), SaveFileAnswer::Cancelled);
    EXPECT_EQ(fichier, QStringLiteral("inchangé"));
    EXPECT_TRUE(etats.isEmpty());
    EXPECT_EQ(portail.Calls, 2);
}

TEST(SaveFilePortal, WithoutAPortalTheCallerShowsItsOwn)
{
    // The folder is new and empty, so no socket can exist at the path built from it.
    QTemporaryDir dossier;
    QString fichier;
    QList<SaveFileChoice> etats;
    // no bus at that address
    EXPECT_EQ(RunSaveFilePortal({}, fichier, etats, QStringLiteral("unix:path=%1/absent").arg(dossier.path())),
              SaveFileAnswer::Unavailable);
}
