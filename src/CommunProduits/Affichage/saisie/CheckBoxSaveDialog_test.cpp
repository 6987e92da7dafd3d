#include "CommunProduits/Affichage/saisie/CheckBoxSaveDialog.h"
#include "platform/FakeSaveFilePortal_test.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QCheckBox* Case(QWidget& ADialogue, int32_t ANumero)
{
    return ADialogue.findChild<QCheckBox*>(QString::number(TCheckBoxSaveDialog::IdentifiantPremiereCase + ANumero));
}

// Opened without blocking on a file to create in a fresh folder.
void Ouvrir(TCheckBoxSaveDialog& ADialogue, const QTemporaryDir& ADossier)
{
    ADialogue.setDirectory(ADossier.path());
    ADialogue.selectFile(ADossier.filePath("export.txt"));
    ADialogue.open();
}

} // namespace

TEST(CheckBoxSaveDialog, StatesAreTakenWhenConfirmed)
{
    QTemporaryDir dossier;
    TCheckBoxSaveDialog d;
    d.SetTitreGroupe("Options");
    d.AjouterCaseACocher("Compresser", false);
    d.AjouterCaseACocher("Chiffrer", true);
    Ouvrir(d, dossier);
    auto* groupe = d.findChild<QGroupBox*>(QString::number(TCheckBoxSaveDialog::IdentifiantGroupe));
    ASSERT_NE(groupe, nullptr);
    EXPECT_EQ(groupe->title(), "Options");
    ASSERT_NE(Case(d, 0), nullptr);
    ASSERT_NE(Case(d, 1), nullptr);
    EXPECT_EQ(Case(d, 0)->text(), "Compresser");
    EXPECT_FALSE(Case(d, 0)->isChecked());
    EXPECT_TRUE(Case(d, 1)->isChecked());
    EXPECT_EQ(groupe->findChildren<QCheckBox*>().size(), 2);

    Case(d, 0)->setChecked(true);
    Case(d, 1)->setChecked(false);
    EXPECT_FALSE(d.GetCoche(0));   // not before the dialog is confirmed
    static_cast<QDialog&>(d).accept();   // the file dialog's own, through the public slot
    ASSERT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.selectedFiles(), QStringList{dossier.filePath("export.txt")});
    EXPECT_TRUE(d.GetCoche(0));
    EXPECT_FALSE(d.GetCoche(1));
    EXPECT_FALSE(d.GetCoche(2));
    EXPECT_FALSE(d.GetCoche(-1));

    // shown again: the boxes start from the kept states, once each
    Ouvrir(d, dossier);
    EXPECT_TRUE(Case(d, 0)->isChecked());
    EXPECT_EQ(d.findChildren<QCheckBox*>().size(), 2);
    d.reject();
}

TEST(CheckBoxSaveDialog, CancelKeepsTheGivenStates)
{
    QTemporaryDir dossier;
    TCheckBoxSaveDialog d;
    d.AjouterCaseACocher("Compresser", true);
    Ouvrir(d, dossier);
    // no caption: the box stands without a group
    EXPECT_EQ(d.findChild<QGroupBox*>(), nullptr);
    ASSERT_NE(Case(d, 0), nullptr);
    Case(d, 0)->setChecked(false);
    d.reject();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(d.GetCoche(0));
}

TEST(CheckBoxSaveDialog, WithoutBoxesItIsThePlainDialog)
{
    QTemporaryDir dossier;
    TCheckBoxSaveDialog d;
    d.SetTitreGroupe("Options");
    Ouvrir(d, dossier);
    EXPECT_EQ(d.acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(d.findChild<QWidget*>(QString::number(TCheckBoxSaveDialog::IdentifiantGroupe)), nullptr);
    static_cast<QDialog&>(d).accept();   // the file dialog's own, through the public slot
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.NombreCases(), 0);
}

// With the desktop's file-chooser portal, the boxes go to its dialog under their control numbers
// and come back with the file when it is confirmed.
TEST(CheckBoxSaveDialog, TheDesktopsDialogCarriesTheBoxes)
{
    FakeSaveFilePortal portail;
    const QString adresse = portail.Start();
    ASSERT_FALSE(adresse.isEmpty()) << "no private bus";
    qputenv("DBUS_SESSION_BUS_ADDRESS", adresse.toUtf8());

    QTemporaryDir dossier;
    TCheckBoxSaveDialog d;
    d.setWindowTitle("Exporter");
    d.setNameFilters({"Texte (*.txt *.text)"});
    d.setDirectory(dossier.path());
    d.SetTitreGroupe("Options");
    d.AjouterCaseACocher("Compresser", false);
    d.AjouterCaseACocher("Chiffrer", true);
    portail.ChosenFile = dossier.filePath("liste.txt");
    portail.ChosenStates = {{"2000", "true"}, {"2001", "false"}};

    ASSERT_TRUE(d.Execute());
    EXPECT_EQ(portail.Title, "Exporter");
    ASSERT_EQ(portail.Choices.size(), 2);
    EXPECT_EQ(portail.Choices[0].Id, "2000");
    EXPECT_EQ(portail.Choices[0].Label, "Compresser");
    EXPECT_EQ(portail.Choices[0].Default, "false");
    EXPECT_EQ(portail.Choices[1].Default, "true");
    EXPECT_EQ(d.NomFichier(), dossier.filePath("liste.txt"));
    EXPECT_TRUE(d.GetCoche(0));
    EXPECT_FALSE(d.GetCoche(1));
    EXPECT_EQ(d.findChild<QCheckBox*>(), nullptr) << "the program's own dialog was not shown";

    // cancelled there: nothing changes
    portail.Code = 1;
    EXPECT_FALSE(d.Execute());
    EXPECT_TRUE(d.NomFichier().isEmpty());
    EXPECT_TRUE(d.GetCoche(0));
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}
