// The directory import dialog, offscreen, over a directory source that answers from memory (its
// schema parsed as a real subschema entry would be): the address and the filter sent, the class
// choice, the dry run's size, the encryption choice and the confirmation of a plain bind, errors,
// saved formats and the remembered password, the closing question of each variant, the import.
#include "console/users/import/FicheImportLDAPEssai_testsupport.h"
#include "console/users/import/FicheImportSelectionChamps.h"
#include "console/users/import/GestionImportUtilisateurs.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/forms/FormsEssai_test.h"
#include "CommunProduits/Affichage/listeselection/VWSelec.h"
#include "application/RegistreUtilisateur.h"
#include "baseutilisateurs/import/ImportUtilisateursEssai_testsupport.h"
#include "baseutilisateurs/import/ViewImportUtilisateurs.h"
#include "core/DictionnaireExtensions.h"
#include "core/system/Registre.h"
#include "testing/BoitesRelevees.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace import_ldap_essai;

// The edit and the journal are compared separately, because the user has to see the same completed
// address that the source receives.
TEST(FicheImportLDAP, TheAddressTheRootAndTheFilterAsTheDirectoryGetsThem)
{
    // Both tables use this pair. For an address, edit is the text completed in the field; for a
    // filter, it is the whole filter that reaches the source.
    struct Cas
    {
        const char* tape;
        const char* edit;
    };
    const Cas adresses[] = {{"", ""},
                            {"ldap://host", "LDAP://host/"},
                            {"host/", "LDAP://host/"},
                            {"LDAP://host:389/ou=eleves", "LDAP://host:389/ou=eleves/"},
                            {"ldaps://host:636", "LDAPS://host:636/"}};
    for (const Cas& c : adresses) {
        // A fresh environment per address, so the journal can't hold a value left by the previous
        // one. The dialog is declared after it and is therefore destroyed first.
        TEnvironnementLDAP env;
        auto fiche = env.Fiche();
        Connecter(fiche.get(), QString::fromUtf8(c.tape));
        EXPECT_EQ(fiche->EditURL->text(), QString::fromUtf8(c.edit)) << c.tape;
        EXPECT_EQ(env.Journal.URL, QString::fromUtf8(c.edit)) << c.tape;
        // without an address the object searched is the root alone
        EXPECT_EQ(env.Journal.Racine, QStringLiteral("dc=exemple,dc=fr"));
        EXPECT_TRUE(fiche->Connecte());
        fiche->reject();
    }

    // The typed text is combined with the class condition. Bare text such as ou=eleves gets its
    // brackets, text already in brackets is taken as it is, and an empty filter leaves the class
    // condition alone.
    const Cas filtres[] = {{"", "(objectclass=*)"},
                           {"ou=eleves", "(&(objectclass=*)(ou=eleves))"},
                           {"(|(ou=eleves)(ou=profs))", "(&(objectclass=*)(|(ou=eleves)(ou=profs)))"}};
    TEnvironnementLDAP env;
    auto fiche = env.Fiche();
    Connecter(fiche.get());
    // The source notes its filter when a reading starts, so a class is chosen and the filter
    // applied before the journal is looked at.
    ChoisirClasse(fiche.get(), QStringLiteral("inetOrgPerson"));
    for (const Cas& c : filtres) {
        fiche->EditFiltre->setText(QString::fromUtf8(c.tape));
        fiche->BtnApplyClick();
        EXPECT_EQ(env.Journal.Filtre, QString::fromUtf8(c.edit)) << c.tape;
    }
    // a filter the directory refuses: its words shown, the dialog still connected
    env.Boites->Boites.clear();
    // The closing bracket is missing. The source refuses two opening brackets in a row, so the
    // error expected below also shows that this text was wrapped in brackets of its own.
    fiche->EditFiltre->setText(QStringLiteral("(uid=a"));
    fiche->BtnApplyClick();
    // Exactly one box: the error must not be reported a second time by the refresh of the columns.
    ASSERT_EQ(env.Boites->Boites.size(), 1);
    EXPECT_TRUE(env.Boites->Boites[0].contains(QStringLiteral("Bad search filter"))) << env.Boites->Boites[0].toStdString();
    EXPECT_TRUE(fiche->Connecte());
    EXPECT_FALSE(fiche->BtnImporter->isEnabled());
    // Corrected without connecting again, which works only because the failed reading left the
    // source in place.
    fiche->EditFiltre->setText(QStringLiteral("ou=eleves"));
    fiche->BtnApplyClick();
    EXPECT_FALSE(Colonnes(fiche.get()).isEmpty()) << "a good filter shows the entries again";
    fiche->reject();
}

TEST(FicheImportLDAP, TheClassesOfferTheirAttributesAndTheMultipleChoiceCanBeCancelled)
{
    TEnvironnementLDAP env;
    auto fiche = env.Fiche();
    Connecter(fiche.get());
    QStringList items;
    for (int i = 0; i < fiche->CBObjectClass->count(); ++i) items << fiche->CBObjectClass->itemText(i);
    // The source lists top first; the combo shows the classes sorted, after the entry for the
    // multiple selection, which keeps index 0.
    EXPECT_EQ(items, (QStringList{"-- Sélection multiple --", "inetOrgPerson", "organizationalUnit", "person", "top", "vwVide"}));
    EXPECT_TRUE(fiche->ClassesChoisies().isEmpty());
    EXPECT_FALSE(fiche->BtnImporter->isEnabled()) << "no class: no column";

    // one class: its MUST then MAY attributes, those of its superior classes too, each once
    ChoisirClasse(fiche.get(), QStringLiteral("inetOrgPerson"));
    EXPECT_EQ(fiche->ClassesChoisies(), QStringList{"inetOrgPerson"});
    // Required attributes come first, from the class up to its superiors: none for inetOrgPerson
    // itself, sn and cn from person, objectClass from top. The optional ones follow in the same
    // way: uid, mail and givenName, then userPassword and telephoneNumber from person.
    EXPECT_EQ(Colonnes(fiche.get()), (QStringList{"sn", "cn", "objectClass", "uid", "mail", "givenName", "userPassword", "telephoneNumber"}));
    // Choosing a class counts as a change of the format, which is what later raises the closing
    // question.
    EXPECT_TRUE(fiche->Modifie());

    // the grid's key button chooses among the offered columns: "mail" left out
    const auto ancien = DefinirObservateurChoixColonnes([](TFicheImportSelectionChamps* AChoix) {
        QTimer::singleShot(0, AChoix, [AChoix] {
            for (int32_t i = 0; i < int32_t(AChoix->Lignes().size()); ++i)
                if (AChoix->Lignes()[size_t(i)].Nom == u"mail") AChoix->BasculerLigne(i);
            AChoix->ButtonOKClick();
        });
    });
    fiche->FrameChamps()->ButtonChoixColonnesClick();
    // The observer is process-wide; left in place, it would answer the choosers of later tests.
    DefinirObservateurChoixColonnes(ancien);
    EXPECT_EQ(Colonnes(fiche.get()), (QStringList{"sn", "cn", "objectClass", "uid", "givenName", "userPassword", "telephoneNumber"}));

    // two classes through the chooser: the combo shows the multiple selection
    RepondreChoixClasses({1, 3});   // organizationalUnit and top, besides inetOrgPerson ticked
    fiche->CBObjectClass->setCurrentIndex(0);
    fiche->CBObjectClassChange();
    EXPECT_EQ(fiche->ClassesChoisies(), (QStringList{"inetOrgPerson", "organizationalUnit", "top"}));
    EXPECT_EQ(fiche->CBObjectClass->currentIndex(), 0);
    // The attribute ou belongs to organizationalUnit alone, so its presence shows that the columns
    // now join those of several classes.
    EXPECT_TRUE(Colonnes(fiche.get()).contains(QStringLiteral("ou")));

    // the chooser cancelled: nothing changes
    const QStringList avant = Colonnes(fiche.get());
    RepondreChoixClasses({});
    fiche->CBObjectClass->setCurrentIndex(0);
    fiche->CBObjectClassChange();
    EXPECT_EQ(fiche->ClassesChoisies(), (QStringList{"inetOrgPerson", "organizationalUnit", "top"}));
    EXPECT_EQ(Colonnes(fiche.get()), avant);

    // a class without any attribute: an empty frame, nothing to import
    ChoisirClasse(fiche.get(), QStringLiteral("vwVide"));
    EXPECT_TRUE(Colonnes(fiche.get()).isEmpty());
    // With no column the frame gives a null mapping and not an empty one, so code that uses it has
    // to test the pointer.
    EXPECT_EQ(fiche->FrameChamps()->GetCorrespondance(), nullptr);
    EXPECT_FALSE(fiche->BtnImporter->isEnabled());
    fiche->reject();
}

// The limit noted by the source shows what was asked for, and the number of lines in the
// simulation view shows what was read. Both are checked because 25 entries exist and a dry run
// takes 10.
TEST(FicheImportLDAP, TheDryRunReadsTenEntriesOrAllOfThemAndTheImportAllThenNothingAgain)
{
    TEnvironnementLDAP env;
    auto fiche = env.Fiche();
    Connecter(fiche.get());
    ChoisirClasse(fiche.get(), QStringLiteral("inetOrgPerson"));
    // Choosing the class is enough to start a dry run; no other button was pressed.
    EXPECT_EQ(env.Journal.Limite, 10);
    EXPECT_EQ(fiche->ViewSimulation()->GetNbLignes(), 10);
    fiche->CBToutVisualiser->SetChecked(true);
    fiche->CBToutVisualiserClick();
    EXPECT_EQ(env.Journal.Limite, 0) << "0: no limit";
    EXPECT_EQ(fiche->ViewSimulation()->GetNbLignes(), NombrePersonnes);
    fiche->CBToutVisualiser->SetChecked(false);
    fiche->CBToutVisualiserClick();
    EXPECT_EQ(fiche->ViewSimulation()->GetNbLignes(), 10);
    EXPECT_TRUE(env.Base.Journal.Appels.isEmpty()) << "the dry run writes nothing";

    // associated columns: the import reads every entry and the report says so
    EXPECT_FALSE(fiche->BtnImporter->isEnabled());
    // The fields to associate belong to the table being imported, so they are looked up in it by
    // their reference name.
    auto* import = dynamic_cast<TImportUtilisateurs*>(fiche->ViewBase()->Table());
    ASSERT_NE(import, nullptr);
    fiche->FrameChamps()->ChoisirChamp(QStringLiteral("uid"), import->GetChampParNomRef(QStringLiteral("Login")));
    fiche->FrameChamps()->ChoisirChamp(QStringLiteral("sn"), import->GetChampParNomRef(QStringLiteral("Nom")));
    fiche->FrameChamps()->ChoisirChamp(QStringLiteral("givenName"), import->GetChampParNomRef(QStringLiteral("Prenom")));
    EXPECT_TRUE(fiche->BtnImporter->isEnabled());
    env.Boites->Boites.clear();
    env.Boites->Relevees.clear();
    // The base may already hold users, so the final count is compared with this one and not with
    // zero.
    const auto avantImport = TCustomXi::NombreArticles(env.Base.Base->XiUtilisateur());
    fiche->BtnImporterClick();
    ASSERT_EQ(env.Boites->Relevees.size(), 1) << env.Boites->Boites.join(u'|').toStdString();
    EXPECT_EQ(env.Boites->Relevees[0].Titre, QStringLiteral("Rapport d'import"));
    // the report's count is the base's
    EXPECT_TRUE(env.Boites->Relevees[0].Message.contains(QStringLiteral("- %1 utilisateurs ont été ajoutés").arg(NombrePersonnes)))
        << env.Boites->Relevees[0].Message.toStdString();
    QStringList logins;
    // The base's journal holds calls as text. A creation reads as Creer, a space and the login, so
    // dropping 6 characters leaves the login.
    for (const QString& appel : env.Base.Journal.Appels)
        if (appel.startsWith(QLatin1String("Creer "))) logins << appel.mid(6);
    EXPECT_EQ(logins.size(), NombrePersonnes) << env.Base.Journal.Appels.join(u',').toStdString();
    // The last of the 25 logins, p00 to p24. It lies beyond the 10 entries of the dry run, so the
    // import did not keep that limit.
    EXPECT_TRUE(logins.contains(QStringLiteral("p24")));
    // One refresh for the whole import, not one per created user.
    EXPECT_EQ(env.Appelant->Actualisations, 1);
    EXPECT_TRUE(fiche->isVisible());
    EXPECT_EQ(fiche->ViewSimulation()->GetNbLignes(), 10) << "the dry run is back to its size";

    // the same entries again: found by their login, nothing created nor changed
    env.Base.Journal.Appels.clear();
    env.Boites->Relevees.clear();
    // The associations outlive the first import, so the button can be used again at once.
    fiche->BtnImporterClick();
    ASSERT_EQ(env.Boites->Relevees.size(), 1);
    EXPECT_EQ(env.Boites->Relevees[0].Titre, QStringLiteral("Rapport d'import"));
    EXPECT_TRUE(env.Base.Journal.Appels.isEmpty()) << env.Base.Journal.Appels.join(u',').toStdString();
    EXPECT_EQ(env.Boites->Relevees[0].Message, QStringLiteral("Aucune nouvelle donnée n'a été importée"));
    // The 25 entries are counted once although they were imported twice; duplicates would give 50
    // more than at the start.
    EXPECT_EQ(TCustomXi::NombreArticles(env.Base.Base->XiUtilisateur()), NombrePersonnes + int32_t(avantImport));
    // Closing with mrOk on a changed format asks whether to save it; the prepared answer declines.
    env.Boites->Reponse = mrNo;
    fiche->done(mrOk);
}

// With the view's "hide the ignored fields", the directory's frame shows only the attributes a
// field is associated with; without it every chosen attribute comes back.
TEST(FrameImportSelectionChamps, HidingTheIgnoredFieldsInDirectoryModeLeavesOnlyTheAssociatedAttributes)
{
    TEnvironnementLDAP env;
    auto fiche = env.Fiche();
    Connecter(fiche.get());
    ChoisirClasse(fiche.get(), QStringLiteral("inetOrgPerson"));
    TFrameImportSelectionChamps* frame = fiche->FrameChamps();
    // Taken before the associations and the option change, as the reference for both directions of
    // the test.
    const QStringList toutes = Colonnes(fiche.get());
    ASSERT_TRUE(toutes.contains(QStringLiteral("uid")) && toutes.contains(QStringLiteral("sn"))) << toutes.join(u',').toStdString();
    // Two attributes get associated below, so at least a third is needed for the option to have
    // something to hide.
    ASSERT_GT(toutes.size(), 2);
    auto* import = dynamic_cast<TImportUtilisateurs*>(fiche->ViewBase()->Table());
    ASSERT_NE(import, nullptr);
    frame->ChoisirChamp(QStringLiteral("sn"), import->GetChampParNomRef(QStringLiteral("Nom")));
    frame->ChoisirChamp(QStringLiteral("uid"), import->GetChampParNomRef(QStringLiteral("Login")));
    EXPECT_EQ(Colonnes(fiche.get()), toutes) << "the option is off: the unassociated attributes stay";

    // The option is held by the source's view and the frame follows it at a new reading. The
    // handler is called only to cause that reading; its box is not touched, so the limit stays at
    // 10 entries.
    const auto relire = [&](bool AMasquer) {
        fiche->ViewSimulation()->ViewSource()->SetMasquerChampsIgnores(AMasquer);
        fiche->CBToutVisualiserClick();
    };
    relire(true);
    // Filtered from the full list and not written out, so the expected order is the source's: sn,
    // then uid.
    QStringList associees;
    for (const QString& c : toutes)
        if (c == QLatin1String("uid") || c == QLatin1String("sn")) associees << c;
    EXPECT_TRUE(frame->MasquerNonAssocies());
    EXPECT_EQ(Colonnes(fiche.get()), associees) << "in the source's order";
    for (const QString& c : Colonnes(fiche.get())) EXPECT_NE(frame->TexteAssociation(c), QStringLiteral("A associer")) << c.toStdString();
    // the dry run still reads the hidden attributes' entries
    EXPECT_EQ(fiche->ViewSimulation()->GetNbLignes(), 10);

    // Hiding must not forget the chosen attributes: switching the option off brings the same list
    // back in the same order.
    relire(false);
    EXPECT_FALSE(frame->MasquerNonAssocies());
    EXPECT_EQ(Colonnes(fiche.get()), toutes);
    env.Boites->Reponse = mrNo;
    fiche->done(mrOk);
}

TEST(FicheImportLDAP, EncryptionIsTheDefaultAndAPlainBindNeedsTheAdministratorsConsent)
{
    TEnvironnementLDAP env;
    auto fiche = env.Fiche();
    // The combo carries the encryption value as item data, so the test does not depend on the
    // order or the wording of its lines.
    EXPECT_EQ(fiche->CBChiffrement->currentData().toInt(), int(TypeChiffrementLDAP::LDAPS));
    Connecter(fiche.get());
    EXPECT_EQ(env.Journal.Chiffrement, TypeChiffrementLDAP::LDAPS);
    EXPECT_FALSE(env.Journal.EnClairConfirme);
    EXPECT_TRUE(env.Boites->Boites.isEmpty());

    fiche->CBChiffrement->setCurrentIndex(fiche->CBChiffrement->findData(int(TypeChiffrementLDAP::Aucun)));
    fiche->CBChiffrementChange();
    // The number of sources made so far, to be compared after the refusal.
    const int32_t sources = env.Journal.Sources;
    env.Boites->Reponse = mrNo;
    Connecter(fiche.get());
    ASSERT_EQ(env.Boites->Boites.size(), 1);
    EXPECT_TRUE(env.Boites->Boites[0].contains(QStringLiteral("en clair"))) << env.Boites->Boites[0].toStdString();
    // The count grows in the source's constructor, so an equal number means the question is asked
    // before the source is created.
    EXPECT_EQ(env.Journal.Sources, sources) << "refused: nothing made, nothing sent";
    // The encrypted connection made earlier is gone too: after a refusal the dialog is not left on
    // the old source.
    EXPECT_FALSE(fiche->Connecte());
    EXPECT_FALSE(fiche->PanelVisualisation->isEnabled());

    // The same attempt with consent. The answer has to travel as far as the source, which reads it
    // back when the classes are listed.
    env.Boites->Reponse = mrYes;
    Connecter(fiche.get());
    EXPECT_TRUE(env.Journal.EnClairConfirme);
    EXPECT_EQ(env.Journal.Chiffrement, TypeChiffrementLDAP::Aucun);
    EXPECT_TRUE(fiche->Connecte());

    // the session's credentials send no password: nothing to confirm
    env.Boites->Boites.clear();
    fiche->CBAnonyme->SetChecked(true);
    fiche->CBAnonymeClick();
    EXPECT_FALSE(fiche->EditPwd->isEnabled());
    EXPECT_FALSE(fiche->CBMemoriserMdp->isEnabled());
    // Clicked directly, since the Connecter helper would untick the session's credentials first.
    // The encryption is still Aucun.
    fiche->BtnConnexionClick();
    EXPECT_TRUE(env.Boites->Boites.isEmpty());
    // The consent given for the previous connection is not carried over to this one.
    EXPECT_FALSE(env.Journal.EnClairConfirme);
    EXPECT_TRUE(fiche->Connecte());

    // a failed connection: the engine's message, the dialog disconnected
    env.Journal.ErreurConnexion = QStringLiteral("Connexion impossible, vérifier les informations saisies. (51)");
    env.Boites->Boites.clear();
    Connecter(fiche.get());   // plain again: confirmed, then the failure
    // The first box is the question about the plain bind, the second the error, shown without
    // added words.
    ASSERT_EQ(env.Boites->Boites.size(), 2);
    EXPECT_EQ(env.Boites->Boites[1], env.Journal.ErreurConnexion);
    EXPECT_FALSE(fiche->Connecte());
    EXPECT_FALSE(fiche->BtnImporter->isEnabled());
    fiche->reject();
}

TEST(FicheImportLDAP, FormatsKeepTheSettingsLoadingDisconnectsAndThePasswordIsKeptOnlyWhenAsked)
{
    TEnvironnementLDAP env;
    const QString chemin = env.Dossier.filePath(QStringLiteral("Annuaire.xml"));
    {
        // This dialog is destroyed at the end of the block, so the second one can rely only on the
        // format file and the session value.
        auto fiche = env.Fiche();
        // The user variant has a default format name of its own, different from Defaut_ImportLDAP
        // of the generic dialog.
        EXPECT_EQ(fiche->NomFormat(), QStringLiteral("Defaut_ImportUser"));
        Connecter(fiche.get());
        ChoisirClasse(fiche.get(), QStringLiteral("inetOrgPerson"));
        fiche->EditFiltre->setText(QStringLiteral("ou=eleves"));
        fiche->BtnApplyClick();
        env.Formats->Reponse = chemin;
        fiche->BtnSaveFormatClick();
        EXPECT_EQ(fiche->NomFormat(), QStringLiteral("Annuaire"));
        // The path of the last format is remembered under this key, which is how the next dialog
        // finds it again.
        EXPECT_EQ(LireValeurSession(QStringLiteral("Format Import Utilisateur")), chemin);
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray octets = f.readAll();
        // The password is looked for twice, once as the source file spells it and once as explicit
        // UTF-8 bytes, so the check does not rest on the source file's encoding.
        EXPECT_FALSE(octets.contains("sésame") || octets.contains("s\xc3\xa9same")) << "never in clear";
        EXPECT_FALSE(octets.contains("PWD")) << "not remembered: not written";
        // The same object is opened again further down, and QFile refuses to open a file that is
        // already open.
        f.close();

        // loading disconnects and disables the import
        EXPECT_TRUE(fiche->Connecte());
        // Reloads the file just saved, since the format chooser still answers with the same path.
        fiche->BtnLoadFormatClick();
        EXPECT_FALSE(fiche->Connecte());
        EXPECT_FALSE(fiche->BtnImporter->isEnabled());
        EXPECT_FALSE(fiche->PanelVisualisation->isEnabled());
        // The saved address is the completed one, not the text first typed.
        EXPECT_EQ(fiche->EditURL->text(), QStringLiteral("LDAP://annuaire.exemple.fr/"));
        EXPECT_EQ(fiche->EditLogin->text(), QStringLiteral("cn=admin,dc=exemple,dc=fr"));
        // The file holds no password, and loading also clears the one that was typed.
        EXPECT_TRUE(fiche->EditPwd->text().isEmpty());
        EXPECT_EQ(fiche->EditFiltre->text(), QStringLiteral("ou=eleves"));

        // connecting again reads the saved classes and filter
        fiche->EditPwd->setText(QStringLiteral("sésame"));
        fiche->BtnConnexionClick();
        // No class is picked by hand after the loading, so this choice can come only from the
        // format.
        EXPECT_EQ(fiche->ClassesChoisies(), QStringList{"inetOrgPerson"});
        EXPECT_EQ(env.Journal.Filtre, QStringLiteral("(&(objectclass=*)(ou=eleves))"));

        // remembered: enciphered, and the file readable by its owner only
        fiche->CBMemoriserMdp->SetChecked(true);
        fiche->CBMemoriserMdpClick();
        fiche->BtnSaveFormatClick();
        // Keeps the group and other bits only and expects none of them to be set; what the owner
        // may do is left open.
        EXPECT_EQ(QFile::permissions(chemin) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                  QFile::Permissions());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray avecMdp = f.readAll();
        // The counterpart of the check before: the entry exists once the box is ticked, though
        // without the readable password.
        EXPECT_TRUE(avecMdp.contains("PWD"));
        EXPECT_FALSE(avecMdp.contains("sésame") || avecMdp.contains("s\xc3\xa9same"));
        fiche->reject();
    }
    // the next dialog opens the last format, the password read back
    auto fiche = env.Fiche();
    // Nothing was chosen in this dialog: the session value still leads to the file saved by the
    // previous one.
    EXPECT_EQ(fiche->NomFormat(), QStringLiteral("Annuaire"));
    EXPECT_EQ(fiche->EditPwd->text(), QStringLiteral("sésame"));
    EXPECT_TRUE(fiche->CBMemoriserMdp->Checked());
    // Opening a format fills the fields, password included, but does not connect by itself.
    EXPECT_FALSE(fiche->Connecte());
    fiche->reject();
}

TEST(FicheImportLDAP, ClosingAChangedFormatAsksInTheUserVariantAndSavesInTheGenericOne)
{
    TEnvironnementLDAP env;
    {
        auto fiche = env.Fiche();
        Connecter(fiche.get());
        ChoisirClasse(fiche.get(), QStringLiteral("inetOrgPerson"));
        env.Boites->Boites.clear();
        env.Boites->Reponse = mrNo;
        // The format is changed at this point, so the missing question is due to the way of
        // closing and not to a lack of changes.
        fiche->close();   // the title bar's box asks nothing
        EXPECT_TRUE(env.Boites->Boites.isEmpty());
    }
    {
        auto fiche = env.Fiche();
        Connecter(fiche.get());
        ChoisirClasse(fiche.get(), QStringLiteral("inetOrgPerson"));
        env.Boites->Boites.clear();
        // The same changes closed with mrOk do raise the question. The answer is still the mrNo
        // set in the block above, as both share the environment.
        fiche->done(mrOk);
        EXPECT_EQ(env.Boites->Boites, QStringList{"Avant de quitter, voulez-vous enregistrer ce format d'import ?"});
    }
    const QString chemin = env.Dossier.filePath(QStringLiteral("Generique.xml"));
    // Built by hand because the environment's Fiche method makes the user variant; the views
    // therefore have to be initialised here as well.
    std::unique_ptr<TFicheImportLDAPGeneriqueEssai> fiche(
        CreerFiche<TFicheImportLDAPGeneriqueEssai>(env.Journal, env.Base.Gestion.Get(), env.Formats.Get(), env.Droits.Get()));
    fiche->InitialiserVues();
    fiche->show();
    EXPECT_EQ(fiche->NomFormat(), QStringLiteral("Defaut_ImportLDAP"));
    Connecter(fiche.get());
    ChoisirClasse(fiche.get(), QStringLiteral("person"));
    env.Boites->Boites.clear();
    // Only the question is skipped. The save still takes its path from the format chooser, so a
    // path has to be ready.
    env.Formats->Reponse = chemin;
    fiche->done(mrOk);
    EXPECT_TRUE(env.Boites->Boites.isEmpty()) << env.Boites->Boites.join(u'|').toStdString();
    EXPECT_TRUE(QFile::exists(chemin));
    // The generic dialog remembers its last format under another key than the user variant, so
    // neither reopens the other's file.
    EXPECT_EQ(LireValeurSession(QStringLiteral("Format Import LDAP")), chemin);
}

TEST(GestionImportUtilisateurs, TheDirectoryButtonOpensTheDirectoryDialog)
{
    TEnvironnementLDAP env;
    RefPtr<TGestionImportUtilisateurs> gestion(NewObject<TGestionImportUtilisateurs>(env.Base.Gestion.Get(), env.Droits.Get(), nullptr));
    QString titre;
    bool vuesPretes = false;
    // The title and the state of the views are copied while the dialog exists, since it can't be
    // examined after the import call returns.
    const auto ancien = DefinirObservateurFicheImportLDAP([&](TFicheImportUtilisateurMD* AFiche) {
        titre = AFiche->windowTitle();
        vuesPretes = AFiche->ViewSimulation() && AFiche->ViewBase();
        // Queued with the dialog as context so that it runs once the dialog is open; nobody else
        // would close it and let the call below return.
        QTimer::singleShot(0, AFiche, [AFiche] { AFiche->reject(); });
    });
    gestion->ImporterLDAP(env.Appelant.Get());
    // Restored before the test ends, because the observer refers to local variables of this test.
    DefinirObservateurFicheImportLDAP(ancien);
    EXPECT_EQ(titre, QStringLiteral("Import de données depuis un LDAP"));
    EXPECT_TRUE(vuesPretes);
}
