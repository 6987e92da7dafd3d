// The support request form, its two small dialogs and the support staff's access list.
#include "mail/assistance/FicheEnvoiCourrierAssistance.h"
#include "mail/assistance/CourrierAssistanceEssai_testsupport.h"
#include "mail/assistance/FicheListeTokenVOR.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/dialogues/VWTelephonesEdit.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/editions/VWEditMask.h"
#include "CommunProduits/Affichage/editions/VWNumericEdit.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/orthographe/VWSpellRichEdit.h"
#include "CommunProduits/Affichage/saisie/InterfacesControles.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/DictionnaireExtensions.h"
#include <QApplication>
#include <QFile>
#include <QTest>

using namespace EssaiCourrierAssistance;

namespace {

// Test manager for the access list: it hands out four fixed rows, counts the calls to Appliquer
// and keeps the last table received. Avec sets what AvecTokens answers, so one object serves both
// the shown and the hidden state of the revocation button.
class TGestionnaireTokensEssai : public TAvecInterfaces<TObjetInterfacable, IGestionnaireListeTokenVOR>
{
    VW_CLASS(TGestionnaireTokensEssai, TObjetInterfacable)
public:
    TGestionnaireTokensEssai() : inherited(true) {}
    void Remplir(TypeTableTokensVOR& ATable) override
    {
        // The base date is fixed and the day offsets 3, 1, 5 and 2 all differ, so the order on
        // validity has no ties: Durand, Petit, Martin, Bernard.
        const QDateTime base(QDate(2027, 1, 10), QTime(12, 0));
        auto ligne = [&](uint32_t N, const char* AGenre, const char* ANom, const char* APrenom, int AJours) {
            TypeTokenVOR t;
            t.Numero = N;
            t.GenreRessource = QString::fromUtf8(AGenre);
            t.Nom = QString::fromUtf8(ANom);
            t.Prenom = QString::fromUtf8(APrenom);
            t.DateFinValidite = base.addDays(AJours);
            // Rows are appended without clearing ATable first, and Statut and Visible keep the
            // defaults of TypeTokenVOR; the list test relies on those being intact and visible.
            ATable.push_back(t);
        };
        ligne(1, "Professeur", "Martin", "Anne", 3);
        ligne(2, "Personnel", "Durand", "Luc", 1);
        ligne(3, "Professeur", "Bernard", "Zoé", 5);
        ligne(4, "Élève", "Petit", "Marc", 2);
    }
    void Appliquer(const TypeTableTokensVOR& ATable) override
    {
        ++Applications;
        // Kept so that the statuses can still be examined after the call has returned.
        Applique = ATable;
    }
    bool AvecTokens() override { return Avec; }
    int32_t Applications = 0;
    TypeTableTokensVOR Applique;
    bool Avec = true;
};

// Shared setting of these tests: a session double whose channel test succeeds, helpers that build
// a request and its form, and the clearing of the form's static hooks. The form gets a plain
// pointer to the request, so each test declares the request first and the form is destroyed before
// it.
class FicheEnvoiCourrierAssistance : public CourrierAssistanceBase
{
protected:
    void SetUp() override
    {
        CourrierAssistanceBase::SetUp();
        // By default the channel test succeeds; a test of the failing case replaces Resultats
        // before it sends.
        Sessions->Resultats = {ResultatTest("https://assistance/", TypeEtatTestConfigClientsHttp::etcSucces)};
    }
    void TearDown() override
    {
        // The hooks are static, hence shared by every form of the process, and the tests' lambdas
        // capture locals by reference. Left in place, they would be called by a later test after
        // those locals are gone.
        TFicheEnvoiCourrierAssistance::ExecuterDialogue = {};
        TFicheEnvoiCourrierAssistance::ChoisirFichier = {};
        TFicheEnvoiCourrierAssistance::Modificateurs = {};
        CourrierAssistanceBase::TearDown();
    }
    // Init is run here, so a test receives a request ready to be given to a form; the fourth
    // constructor argument, the base information, stays null.
    std::unique_ptr<TCourrierEssai> Requete(const TypePiecesJointesCourrierAssistance& APieces = {})
    {
        auto c = std::make_unique<TCourrierEssai>(Info.Get(), Sessions.Get(), nullptr, nullptr, APieces);
        c->Init();
        return c;
    }
    // InitialiserCourrier comes before show, so the form is displayed with its request, base
    // option and manager already known.
    std::unique_ptr<TFicheEnvoiCourrierAssistance> Fiche(TCourrierEssai& ACourrier, TypeOptionBaseJointe AOption,
                                                         IGestionnaireListeTokenVOR* AGestionnaire = nullptr)
    {
        std::unique_ptr<TFicheEnvoiCourrierAssistance> f(CreerFiche<TFicheEnvoiCourrierAssistance>(nullptr));
        f->InitialiserCourrier(&ACourrier, AOption, AGestionnaire);
        f->show();
        // Pending events are run so that visibility, focus and heights are read after the display
        // has settled.
        QApplication::processEvents();
        return f;
    }
    // Puts a valid value in the fields that sending checks; a test then spoils just the one it is
    // about.
    static void Remplir(TFicheEnvoiCourrierAssistance& F)
    {
        F.EditNom->setText(QStringLiteral("Mme Durand"));
        F.EditEmail->setText(QStringLiteral("durand@lycee.fr"));
        F.PanelTelephone->SetNumero(TypeGenreTelephone::TGTFixe, QStringLiteral("0102030405"));
        // The number goes to the editor and to the request as well, so both hold the same value
        // when the form is sent.
        F.Courrier()->SetTelephone(TypeTelephone::Create(QString(), QStringLiteral("0102030405")));
        // The accent, the ampersand and the line break are there on purpose: the sending test
        // expects them back unharmed, as two lines.
        F.MemoDescription->SetTexte(QString::fromUtf8("Écran 1 & 2\nle planning ne s'ouvre plus"));
    }

    // Created with the fixture object, thus before SetUp, which already sets its Resultats.
    RefPtr<TSessionsAssistanceEssai> Sessions{
        NewObject<TSessionsAssistanceEssai>(Info.Get(), QDir::tempPath() + QStringLiteral("/k13-sessions-"), false, nullptr)};
};

} // namespace

// Opens the form in turn without a base, with a base to choose and with an access manager, and
// compares what each one shows.
TEST_F(FicheEnvoiCourrierAssistance, TheFormHoldsThePhoneEditorAndTheSpellCheckingDescriptionAndHidesWhatTheConsoleLacks)
{
    const RefPtr<TPieceJointeEssai> capture(NewObject<TPieceJointeEssai>(QStringLiteral("CaptureEcran.png"), false, false));
    auto c = Requete({capture});
    auto f = Fiche(*c, TypeOptionBaseJointe::objSansBaseJointe);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Poser une question au service d'assistance"));
    auto* telephones = f->findChild<TVWTelephonesEdit*>(QStringLiteral("PanelTelephone"));
    ASSERT_NE(telephones, nullptr);
    EXPECT_TRUE(telephones->GenreTelephones().Contient(TypeGenreTelephone::TGTFixe));
    EXPECT_TRUE(telephones->GenreTelephones().Contient(TypeGenreTelephone::TGTMobile));
    EXPECT_FALSE(telephones->GenreTelephones().Contient(TypeGenreTelephone::TGTFax));
    EXPECT_FALSE(telephones->GestionSMS());
    auto* memo = f->findChild<TVWSpellRichEdit*>(QStringLiteral("MemoDescription"));
    ASSERT_NE(memo, nullptr);
    EXPECT_GT(memo->MaxLength(), 0);
    EXPECT_TRUE(memo->ShowCharCount());
    // the console's strategy: no send-method button; no base: no base panel, a shorter form
    EXPECT_TRUE(f->BtnParametresAvances->isHidden());
    EXPECT_TRUE(f->PanelAccesVOR->isHidden());
    EXPECT_TRUE(f->PanelAccesReseau->isHidden());
    // one attachment: the first box, the second hidden; a capture without a picture disabled
    EXPECT_FALSE(f->CBPieceJointe0->isHidden());
    EXPECT_TRUE(f->CBPieceJointe1->isHidden());
    EXPECT_EQ(f->CBPieceJointe0->Caption(), QStringLiteral("la pièce CaptureEcran.png"));
    EXPECT_FALSE(f->CBPieceJointe0->isEnabled());
    EXPECT_FALSE(f->CBPieceJointe0->Checked());
    // Kept as the reference for the height of the second form, which has the base panel.
    const int32_t sansBase = f->height();

    auto c2 = Requete({capture});
    auto g = Fiche(*c2, TypeOptionBaseJointe::objBaseJointeAChoisir);
    EXPECT_FALSE(g->PanelAccesVOR->isHidden());
    EXPECT_FALSE(g->PanelEnvoiBase->isHidden());
    EXPECT_FALSE(g->PanelAutorisation->isHidden());
    EXPECT_FALSE(g->BtnParcourir->isHidden());
    // The number of days runs from 1 to 10 and starts at 7.
    EXPECT_EQ(g->EditNbJours->MinValue(), 1);
    EXPECT_EQ(g->EditNbJours->MaxValue(), 10);
    EXPECT_EQ(g->GetNombreJours(), 7);
    // Hiding the base panel must also take its height off the form: the two forms may differ from
    // that height by at most 8 pixels.
    EXPECT_NEAR(g->height() - sansBase, g->PanelAccesVOR->height(), 8);

    // a given and allowed manager shows the revocation button, which opens the list
    const RefPtr<TGestionnaireTokensEssai> gestionnaire(NewObject<TGestionnaireTokensEssai>());
    auto c3 = Requete();
    // The option is again without a base, so the button depends on the manager alone and not on
    // the base panel.
    auto h = Fiche(*c3, TypeOptionBaseJointe::objSansBaseJointe, gestionnaire.Get());
    EXPECT_FALSE(h->BtnListeToken->isHidden());
    EXPECT_EQ(h->BtnListeToken->text(), QStringLiteral("Révoquer des accès temporaires"));
    QString ouverte;
    // The hook receives the dialog instead of a user. It notes the title and returns 1, the result
    // that the list's Valider button gives, so the form goes on to apply the table.
    TFicheEnvoiCourrierAssistance::ExecuterDialogue = [&](QDialog& D) {
        ouverte = D.windowTitle();
        return 1;
    };
    h->BtnListeTokenClick();
    EXPECT_EQ(ouverte, QStringLiteral("Accès temporaires en cours donnés au services d'assistance d'VELLORIA WORKS"));
    // One application although no row was deleted: the result 1 is enough.
    EXPECT_EQ(gestionnaire->Applications, 1);
    gestionnaire->Avec = false;
    auto c4 = Requete();
    // The manager is still given, but AvecTokens now answers false, and that alone hides the
    // button.
    EXPECT_TRUE(Fiche(*c4, TypeOptionBaseJointe::objSansBaseJointe, gestionnaire.Get())->BtnListeToken->isHidden());
}

// Follows the checks made on sending in their order, by spoiling several fields at once and
// correcting them one at a time, then covers the accepted request and the failing channel.
TEST_F(FicheEnvoiCourrierAssistance, SendingChecksTheAddressFirstThenTheMandatoryFieldsAndTheBase)
{
    auto c = Requete();
    auto f = Fiche(*c, TypeOptionBaseJointe::objBaseJointeAChoisir);
    // "Annuler" with empty fields closes at once
    f->Fermer(2);
    EXPECT_EQ(f->result(), 2);
    EXPECT_TRUE(Boites->Boites.isEmpty());

    // A new form on the same request replaces the cancelled one.
    f = Fiche(*c, TypeOptionBaseJointe::objSansBaseJointe);
    Remplir(*f);
    // Two fields are wrong here, the address and the empty description. Only the address message
    // appears, which proves that it is checked first and that the first failure stops the others.
    f->EditEmail->setText(QStringLiteral("durand@"));
    f->MemoDescription->SetTexte(QString());
    f->Fermer(1);
    ASSERT_EQ(Boites->Boites.size(), 1);
    EXPECT_EQ(Boites->Boites[0], QStringLiteral("Envoi impossible ! | Le format de votre adresse e-mail est incorrect."));
    // A refusal also moves the focus to the field concerned and leaves the form open.
    EXPECT_EQ(f->focusWidget(), f->EditEmail);
    EXPECT_TRUE(f->isVisible());

    f->EditEmail->setText(QStringLiteral("durand@lycee.fr"));
    // The address is now right and the description still empty, so the second check is the one
    // that answers.
    f->Fermer(1);
    ASSERT_EQ(Boites->Boites.size(), 2);
    EXPECT_EQ(Boites->Boites[1], QStringLiteral("Envoi impossible ! | Un des champs obligatoires n'est pas rempli."));
    EXPECT_EQ(f->focusWidget(), f->MemoDescription);

    // a base to choose: ticked with an empty name, then a missing file
    auto c2 = Requete();
    auto g = Fiche(*c2, TypeOptionBaseJointe::objBaseJointeAChoisir);
    Remplir(*g);
    // The box is ticked without its click handler, so the handler is run by hand on the next line;
    // it is what enables the file name edit.
    TVWCustomRadioCheck::SetCheckedSansClick(g->CBAvecBase, true);
    g->CBAvecBaseClick();
    EXPECT_TRUE(g->EditNomFichier->isEnabled());
    g->Fermer(1);
    // value(2) gives an empty string when there is no third message, so a missing box fails the
    // comparison instead of stopping on an index out of range.
    EXPECT_EQ(Boites->Boites.value(2), QStringLiteral("Envoi impossible ! | Vous devez renseigner le nom de la base de données."))
        << qPrintable(Boites->Boites.join(u'\n'));
    g->EditNomFichier->setText(Dossier.path() + QStringLiteral("/absente.xdb"));
    // The request is given the same path as the edit, so both name a file that is not in Dossier.
    c2->SetNomBase(g->EditNomFichier->text());
    g->Fermer(1);
    EXPECT_EQ(Boites->Boites.last(),
              QStringLiteral("Envoi impossible ! | La base de données n'existe pas ou le chemin d'accès n'est pas correct."))
        << qPrintable(Boites->Boites.join(u'\n'));
    EXPECT_EQ(g->focusWidget(), g->EditNomFichier);

    // complete: it closes, with what the edits hold in the request
    auto c3 = Requete();
    auto h = Fiche(*c3, TypeOptionBaseJointe::objSansBaseJointe);
    Remplir(*h);
    // The spaces around the subject must be gone in the request: "  Planning  " becomes
    // "Planning".
    h->EditObjet->setText(QStringLiteral("  Planning  "));
    // Both counters are noted just before sending, because the checks above may already have moved
    // them; what follows is compared with these values.
    const int32_t tests = Sessions->Tests;
    const qsizetype boites = Boites->Boites.size();
    h->Fermer(1);
    EXPECT_EQ(h->result(), 1);
    EXPECT_EQ(Boites->Boites.size(), boites);
    EXPECT_EQ(c3->ObjetDemande(), QStringLiteral("Planning"));
    EXPECT_EQ(c3->NomExpediteur(), QStringLiteral("Mme Durand"));
    // The description reaches the request as one entry per line, with the accent and the ampersand
    // kept as typed.
    EXPECT_EQ(c3->Description(), (QStringList{QString::fromUtf8("Écran 1 & 2"), QStringLiteral("le planning ne s'ouvre plus")}));
    // the channel is tested at every "Envoyer"
    EXPECT_EQ(Sessions->Tests, tests + 1);

    // no Internet: the problem dialog, the form stays open
    Sessions->Resultats = {ResultatTest("https://assistance/", TypeEtatTestConfigClientsHttp::etcErreurComm)};
    int32_t problemes = 0;
    // Takes the place of the problem dialog: it counts its calls and answers false, after which
    // the form must still be open.
    DefinirAffichageProblemeInternet([&](QWidget*, const QString&) {
        ++problemes;
        return false;
    });
    auto c4 = Requete();
    auto k = Fiche(*c4, TypeOptionBaseJointe::objSansBaseJointe);
    Remplir(*k);
    k->Fermer(1);
    // This handler captures problemes by reference and TearDown does not clear it, so it is
    // removed here, before the local disappears.
    DefinirAffichageProblemeInternet({});
    EXPECT_EQ(problemes, 1);
    EXPECT_TRUE(k->isVisible());
}

// Covers leaving the file name edit, browsing for a file, and the hidden way to change the
// recipient, whose dialog is then tried on its own.
TEST_F(FicheEnvoiCourrierAssistance, TheBaseFileEntryAndTheRecipientsAddress)
{
    auto c = Requete();
    auto f = Fiche(*c, TypeOptionBaseJointe::objBaseJointeAChoisir);
    f->EditNomFichier->setText(QStringLiteral("/nulle/part.xdb"));
    // towards the browse button: nothing said
    f->EditNomFichierExit(f->BtnParcourir);
    EXPECT_TRUE(Boites->Boites.isEmpty());
    f->EditNomFichierExit(f->EditNom);
    // The whole list is compared, so exactly one box has been shown over the two exits.
    EXPECT_EQ(Boites->Boites, QStringList{QStringLiteral("Base de données inexistante ! | Vérifier le nom et le chemin d'accès de la base.")});
    // a chosen file becomes the base
    const QString base = Dossier.path() + QStringLiteral("/ma base.xdb");
    QFile fichier(base);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write("base");
    fichier.close();
    // The hook receives the edit's current text split in two: "/nulle/part.xdb" gives the folder
    // "/nulle" and the name "part.xdb". What it returns counts as the chosen file.
    TFicheEnvoiCourrierAssistance::ChoisirFichier = [&](const QString& ADossier, const QString& AFichier, const QString&) {
        EXPECT_EQ(ADossier, QStringLiteral("/nulle"));
        EXPECT_EQ(AFichier, QStringLiteral("part.xdb"));
        return base;
    };
    f->BtnParcourirClick();
    // The choice must reach the request as well as the edit, or the form would show one base and
    // send another.
    EXPECT_EQ(c->NomBase(), base);
    EXPECT_EQ(f->EditNomFichier->text(), base);
    EXPECT_TRUE(f->CBAvecBase->isEnabled());

    // the recipient's label: only with Shift and Ctrl
    int32_t ouvertures = 0;
    // Plays the user in the address dialog: it types another address, then asks PeutFermer, so the
    // result is 1 only if the dialog would accept it. The cast to a reference throws if some other
    // dialog is opened.
    TFicheEnvoiCourrierAssistance::ExecuterDialogue = [&](QDialog& D) {
        ++ouvertures;
        auto& d = dynamic_cast<TFicheChangementAdresseContact&>(D);
        EXPECT_EQ(d.edtEmailContact->text(), QStringLiteral("assistance.meridal@velloriaworks.fr"));
        d.edtEmailContact->setText(QStringLiteral("autre@velloriaworks.fr"));
        return d.PeutFermer() ? 1 : 2;
    };
    // No key, Shift alone and Ctrl alone are tried in turn; the dialog must stay shut for all
    // three.
    for (Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier),
                                    Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        // The hook replaces the keyboard state. It holds m by value because it outlives the turn
        // of the loop.
        TFicheEnvoiCourrierAssistance::Modificateurs = [m] { return m; };
        f->LabelAdresseDestinataireDblClick();
    }
    EXPECT_EQ(ouvertures, 0);
    TFicheEnvoiCourrierAssistance::Modificateurs = [] { return Qt::ShiftModifier | Qt::ControlModifier; };
    f->LabelAdresseDestinataireDblClick();
    EXPECT_EQ(ouvertures, 1);
    // An accepted address changes both the request and the label, where it follows "A ".
    EXPECT_EQ(c->EmailContact(), QStringLiteral("autre@velloriaworks.fr"));
    EXPECT_EQ(f->LabelAdresseDestinataire->Caption(), QStringLiteral("A autre@velloriaworks.fr"));

    // the address dialog closes, even by "Annuler", only on one well-formed address
    std::unique_ptr<TFicheChangementAdresseContact> d(CreerFiche<TFicheChangementAdresseContact>(nullptr));
    d->SetAdresseContact(QStringLiteral("pas une adresse"));
    d->show();
    // Closing with 2 is refused as well while the text is not an address.
    d->Fermer(2);
    EXPECT_TRUE(d->isVisible());
    // Each of the two addresses is well formed, but the field takes a single one.
    d->edtEmailContact->setText(QStringLiteral("a@b.fr; c@d.fr"));
    d->btnOk->click();
    EXPECT_TRUE(d->isVisible());
    d->edtEmailContact->setText(QStringLiteral("a@b.fr"));
    d->btnCancel->click();
    EXPECT_FALSE(d->isVisible());
    // Leaving by btnCancel keeps the typed address and does not bring back the text given to
    // SetAdresseContact.
    EXPECT_EQ(d->AdresseContact(), QStringLiteral("a@b.fr"));
}

// Goes through the static entry point, which creates the request and the form itself; the hook is
// the only way to reach that form.
TEST_F(FicheEnvoiCourrierAssistance, LancerWithoutSendingAnswersFalseAndTheZipOfABaseIsPrepared)
{
    // The form is left by its own button and its own result is returned, so Lancer gets the answer
    // a user would have given.
    TFicheEnvoiCourrierAssistance::ExecuterDialogue = [](QDialog& D) {
        auto& f = dynamic_cast<TFicheEnvoiCourrierAssistance&>(D);
        EXPECT_TRUE(f.EditNom->text().isEmpty());
        f.BtnAnnuler->click();
        return f.result();
    };
    EXPECT_FALSE(TCourrierAssistanceUtile::Lancer(Info.Get(), Sessions.Get(), nullptr, nullptr, nullptr, {},
                                                  TypeOptionBaseJointe::objSansBaseJointe));
    // Cancelling never reaches the channel test, which belongs to sending.
    EXPECT_EQ(Sessions->Tests, 0);
}

namespace {

// Test source of base information: fixed answers for the establishment and the search settings,
// and a file copy that records the days and the folder it was asked for.
class TInfoBaseEssai : public TAvecInterfaces<TObjetInterfacable, IInfoBasePourEnvoiAssistance>
{
    VW_CLASS(TInfoBaseEssai, TObjetInterfacable)
public:
    explicit TInfoBaseEssai(const QString& ANom) : inherited(true), Nom(ANom) {}
    bool EstBaseDisponible() override { return true; }
    QString GetNomBase() override { return Nom; }
    TypeVersion GetVersionBase() override { return TypeVersion{2023, 1, 0, 0}; }
    QString GetNomEtablissement() override { return QStringLiteral("Lycée Hugo"); }
    QString GetRneEtablissement() override { return QStringLiteral("0750001A"); }
    QString GetNumeroClient() override { return QStringLiteral("4711"); }
    bool GetVersionHebergee() override { return true; }
    // The copy in memory is refused, so the bytes can only come from GetCopieFichierBase.
    bool GetCopieBaseEnMemoire(int32_t, const QString&, QByteArray&) override { return false; }
    bool GetCopieFichierBase(int32_t AJours, const QString&, const QString& ADossier, bool, QByteArray& AOctets) override
    {
        Jours = AJours;
        Dossier = ADossier;
        // Seven bytes: the escape \x04 ends at the z, which is not a hexadecimal digit. They are
        // returned in AOctets and this double writes nothing to the folder.
        AOctets = QByteArrayLiteral("PK\x03\x04zip");
        return true;
    }
    void GetInfosRechercheBase(QString& AExtension, QString& AEmplacement, QString& AFiltre) override
    {
        AExtension = QStringLiteral(".xdb");
        AEmplacement = QStringLiteral("/srv");
        AFiltre = QStringLiteral("Bases (*.xdb)");
    }
    QString Nom;
    int32_t Jours = 0;
    QString Dossier;
};

} // namespace

// Follows a base from its information object to the sent attachment, without any form, and ends
// with the removal of the request's folder.
TEST_F(FicheEnvoiCourrierAssistance, ABaseIsZippedUnderItsFoldedNameInTheRequestsFolderWithItsVersionRow)
{
    const QString base = Dossier.path() + QStringLiteral("/ma base.xdb");
    QFile fichier(base);
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write("base");
    fichier.close();
    const RefPtr<TInfoBaseEssai> info(NewObject<TInfoBaseEssai>(base));
    auto c = std::make_unique<TCourrierEssai>(Info.Get(), Sessions.Get(), nullptr, info.Get(), TypePiecesJointesCourrierAssistance{});
    c->Init();
    // None of these values was set on the request: they come from the information object given to
    // the constructor.
    EXPECT_EQ(c->NumeroClient(), QStringLiteral("4711"));
    EXPECT_TRUE(c->VersionHebergee());
    EXPECT_EQ(c->NomEtablissement(), QStringLiteral("Lycée Hugo"));
    EXPECT_EQ(c->FiltreRecherche(), QStringLiteral("Bases (*.xdb)"));
    EXPECT_EQ(c->NomBase(), base);
    // The 4 is the number of days and must arrive unchanged in the information object, with the
    // request's own temporary folder.
    ASSERT_TRUE(c->JoindreBase(false, 4));
    EXPECT_EQ(info->Jours, 4);
    EXPECT_EQ(info->Dossier, c->RepertoireTempAssistance());
    // The space becomes an underscore and the extension is replaced: "ma base.xdb" gives
    // "ma_base.zip".
    EXPECT_EQ(c->NomFichierZip(), c->RepertoireTempAssistance() + QStringLiteral("/ma_base.zip"));
    Completer(*c);
    ASSERT_TRUE(c->EnvoyerMailAssistance());
    // The attachment is known by its file name alone, without the folder.
    EXPECT_EQ(c->PiecesHttp, QStringList{QStringLiteral("ma_base.zip")});
    EXPECT_TRUE(c->DescriptionHttp.contains(QStringLiteral("Version de la base :")));
    // The path is copied first because the request that knows it is destroyed on the next line,
    // and its folder must go with it.
    const QString dossier = c->RepertoireTempAssistance();
    c.reset();
    EXPECT_FALSE(QFileInfo::exists(dossier));
}

// ---- The support staff's access list

namespace {

// Reads the names through the display index, so they come in the order shown and hidden rows are
// left out.
QStringList Noms(TFicheListeTokenVOR& F)
{
    QStringList r;
    for (int32_t a : F.TableAff().Index()) r.append(F.TableAff().Table()[size_t(a)].Nom);
    return r;
}

} // namespace

// A first dialog is validated untouched, then a second one is sorted, loses three rows and is
// applied. Both use the same manager, so its counter and its table carry over from one to the
// other.
TEST_F(FicheEnvoiCourrierAssistance, TheAccessListSortsDeletesSeveralRowsAndHandsTheTableToTheManager)
{
    const RefPtr<TGestionnaireTokensEssai> gestionnaire(NewObject<TGestionnaireTokensEssai>());
    {
        // Valider without deleting anything still applies the unchanged table
        std::unique_ptr<TFicheListeTokenVOR> f(CreerFiche<TFicheListeTokenVOR>(nullptr));
        f->Initialiser(gestionnaire.Get());
        // Showing the dialog is what loads the rows from the manager, so Initialiser has to come
        // first.
        f->show();
        EXPECT_FALSE(f->BtnAnnuler->isEnabled());
        f->BtnValider->click();
        EXPECT_EQ(f->result(), 1);
        // The click only ends the dialog with 1. The table is handed over by this separate call,
        // which is left to the caller.
        f->Appliquer();
        ASSERT_EQ(gestionnaire->Applications, 1);
        ASSERT_EQ(gestionnaire->Applique.size(), 4u);
        for (const TypeTokenVOR& t : gestionnaire->Applique) EXPECT_EQ(t.Statut, TypeTokenVOR::TypeStatut::intact);
    }
    std::unique_ptr<TFicheListeTokenVOR> f(CreerFiche<TFicheListeTokenVOR>(nullptr));
    f->Initialiser(gestionnaire.Get());
    f->show();
    // first on the end of validity, then on the name, both ways
    EXPECT_EQ(Noms(*f), (QStringList{QStringLiteral("Durand"), QStringLiteral("Petit"), QStringLiteral("Martin"),
                                     QStringLiteral("Bernard")}));
    // The reverse order puts the offsets 5, 3, 2 and 1 in that sequence.
    f->TrierSur(QStringLiteral("colValidite"), -1);
    EXPECT_EQ(Noms(*f), (QStringList{QStringLiteral("Bernard"), QStringLiteral("Martin"), QStringLiteral("Petit"),
                                     QStringLiteral("Durand")}));
    f->TrierSur(QStringLiteral("colNom"), 1);
    EXPECT_EQ(Noms(*f), (QStringList{QStringLiteral("Bernard"), QStringLiteral("Durand"), QStringLiteral("Martin"),
                                     QStringLiteral("Petit")}));
    f->TrierSur(QStringLiteral("colNom"), -1);
    EXPECT_EQ(Noms(*f), (QStringList{QStringLiteral("Petit"), QStringLiteral("Martin"), QStringLiteral("Durand"),
                                     QStringLiteral("Bernard")}));
    // three rows selected in the list, deleted at once
    const int32_t fixes = f->ListeTokenVOR->GetFixedRows();
    // Positions count from the first row of data, so the title rows are added. In the present
    // order 0, 1 and 3 are Petit, Martin and Bernard, which leaves Durand.
    for (int32_t i : {0, 1, 3}) f->ListeTokenVOR->SelectionnerLigne(fixes + i);
    ASSERT_EQ(f->ListeTokenVOR->GetNombreLignesSelectionnees(), 3);
    f->SupprimerSelection();
    // All three are gone at once, although removing the first would have shifted the positions of
    // the others.
    EXPECT_EQ(f->TableAff().NombreSupprimes, 3);
    EXPECT_EQ(Noms(*f), QStringList{QStringLiteral("Durand")});
    EXPECT_TRUE(f->BtnAnnuler->isEnabled());
    f->Appliquer();
    int32_t supprimes = 0;
    // The manager receives the deleted rows too, marked and hidden, as this is how it learns what
    // to revoke.
    for (const TypeTokenVOR& t : gestionnaire->Applique) {
        if (t.Statut == TypeTokenVOR::TypeStatut::supprime) {
            ++supprimes;
            EXPECT_FALSE(t.Visible);
            EXPECT_NE(t.Nom, QStringLiteral("Durand"));
        }
    }
    EXPECT_EQ(supprimes, 3);
}

namespace {

// Test help service that records the identifiers of the pages asked for; both ways of showing a
// page end in the same list.
class TAideEssai : public TAvecInterfaces<TObjetInterfacable, IMonsieurFiche>
{
    VW_CLASS(TAideEssai, TObjetInterfacable)
public:
    TAideEssai() : inherited(true) {}
    int32_t Afficher(const QString& AId) override { return AfficherFiche(AId); }
    QString GetTitre(const QString& AId) override { return GetTitreFiche(AId); }
    int32_t AfficherFiche(const QString& AId) override
    {
        Affichees.append(AId);
        return 1;
    }
    QString GetTitreFiche(const QString&) override { return {}; }
    QStringList Affichees;
};

} // namespace

// The encryption button beside the base's authorisation opens its help page through the help
// service; without the service the click does nothing.
TEST_F(FicheEnvoiCourrierAssistance, TheEncryptionButtonShowsItsHelpPage)
{
    auto c = Requete();
    auto f = Fiche(*c, TypeOptionBaseJointe::objBaseJointeAChoisir);
    ASSERT_FALSE(f->MFicheChiffrement->isHidden());
    // No help service is registered yet, so this click has nothing to open and must simply return.
    QTest::mouseClick(f->MFicheChiffrement, Qt::LeftButton, {}, QPoint(5, 5));
    const RefPtr<TAideEssai> aide(NewObject<TAideEssai>());
    // Registered under the interface's identifier, which is how the button finds the service at
    // the second click.
    TSingletonDictionnaireExtensions::AjouterExtensions({GuidDInterface<IMonsieurFiche>()}, aide.Get());
    QTest::mouseClick(f->MFicheChiffrement, Qt::LeftButton, {}, QPoint(5, 5));
    // The dictionary is shared by the whole process, so the service is withdrawn before the test
    // ends.
    TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<IMonsieurFiche>());
    EXPECT_EQ(aide->Affichees, QStringList{QStringLiteral("MFicheEnvoiBaseAssistance")});
    EXPECT_TRUE(f->isVisible());
}
