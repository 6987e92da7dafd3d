// The screens of the import of users from text, offscreen, over the test user base: the choice of
// a source's fields, the mapping frame with its dry run, the text import dialog on real files
// (quotes, separators inside quotes, UTF-8 and UTF-16 with their byte-order marks, the clipboard),
// its saved formats, and the entry point that opens it.
#include "console/users/import/FicheImportAsciiUtilisateurMD.h"
#include "console/users/import/FicheImportSelectionChamps.h"
#include "console/users/import/FrameImportSelectionChamps.h"
#include "console/users/import/GestionImportUtilisateurs.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/forms/FormsEssai_test.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "application/RegistreUtilisateur.h"
#include "application/identite/InformationApplication.h"
#include "baseutilisateurs/import/ImportUtilisateursEssai_testsupport.h"
#include "core/DictionnaireExtensions.h"
#include "core/system/Registre.h"
#include "testing/BoitesRelevees.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using S = TypeSolutionErreurImportation;

// A chooser over this machine's files that answers as the test says and counts its dialogs.
class TChoixFichierEssai : public TAvecInterfaces<TObjetInterfacable, IGUIChoixFichier>
{
    // The save dialog is forwarded to the open one, so Reponse and Dialogues serve both: a test
    // sets one path and reads one count, whichever dialog the screen opens.
    VW_CLASS(TChoixFichierEssai, TObjetInterfacable)
public:
    TChoixFichierEssai() : inherited(true) {}
    QString Reponse;   // empty: the dialog is cancelled
    int32_t Dialogues = 0;
    bool ChoisirFichier(QString& ANomFichier, bool, const QString&, const QString&, const QString&, const QString&,
                        const TypeDefinitionsFiltre&, bool) override
    {
        // Counted before the answer is looked at, so a cancelled dialog counts too. On cancel the
        // caller's file name is left as it was.
        ++Dialogues;
        if (Reponse.isEmpty()) return false;
        ANomFichier = Reponse;
        return true;
    }
    // With AOption true the answer is yes without a look at the disk.
    bool FichierExiste(const QString& ANomFichier, bool AOption) override { return AOption || QFile::exists(ANomFichier); }
    bool LireFichier(const QString& ANomFichier, QByteArray& AOctets) override
    {
        QFile f(ANomFichier);
        if (!f.open(QIODevice::ReadOnly)) return false;
        AOctets = f.readAll();
        return true;
    }
    bool ChoisirFichierPourSauvegarde(QString& ANomFichier, bool AOption, const QString& ATitre, const QString& ALibelle,
                                      const QString& ARepertoire, const QString& AExtension, const TypeDefinitionsFiltre& AFiltres) override
    {
        return ChoisirFichier(ANomFichier, AOption, ATitre, ALibelle, ARepertoire, AExtension, AFiltres, false);
    }
    bool EcrireFichier(const QString& ANomFichier, const QByteArray& AOctets, bool) override
    {
        QFile f(ANomFichier);
        // A short write counts as a failure, since the number of bytes written must equal the size
        // asked for. Opening with WriteOnly empties a file that already exists.
        return f.open(QIODevice::WriteOnly) && f.write(AOctets) == AOctets.size();
    }
};

// Stands for the screen that launched the import. The count lets a test check that one import
// refreshes its caller once.
class TActualisableEssai : public TAvecInterfaces<TObjetInterfacable, IActualisable>
{
    VW_CLASS(TActualisableEssai, TObjetInterfacable)
public:
    TActualisableEssai() : inherited(true) {}
    void Actualiser() override { ++Actualisations; }
    int32_t Actualisations = 0;
};

// The registry in a folder of the test, the boxes read, the default format's folder there too.
struct TEnvironnementImport
{
    // Members are built in this order and destroyed in reverse. Boites must come before Pile,
    // whose initialiser reads it, and Dossier is removed only after the destructor's body has let
    // go of its paths.
    TEnvironnementFichesEssai Fiches;
    QTemporaryDir Dossier;
    RefPtr<TBoitesRelevees> Boites{NewObject<TBoitesRelevees>()};
    RefPtr<TPileGestionMessageSimple> Pile{NewObject<TPileGestionMessageSimple>(Boites.Get())};
    TBaseImportUtilisateursEssai Base;
    RefPtr<TDroitsFonctionnelsImportEssai> Droits{NewObject<TDroitsFonctionnelsImportEssai>(true)};
    RefPtr<TChoixFichierEssai> Formats{NewObject<TChoixFichierEssai>()};
    RefPtr<TChoixFichierEssai> Source{NewObject<TChoixFichierEssai>()};
    RefPtr<TActualisableEssai> Appelant{NewObject<TActualisableEssai>()};

    TEnvironnementImport()
    {
        // The message stack, the registry paths and the data folder are settings of the whole
        // process, not of this object. The paths are given before the registry is initialised, so
        // that it works in the temporary folder.
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IPileGestionMessageSimple>(Pile.Get());
        DefinirCheminsRegistre(Dossier.filePath(QStringLiteral("u.kv")), Dossier.filePath(QStringLiteral("m.kv")));
        InitialiserRegistreUtilisateur(QStringLiteral("Console"), TypeVersion{8, 0, 12, 0});
        TFicheImportAsciiUtilisateurMD::DefinirDossierDonnees(Dossier.path());
    }
    ~TEnvironnementImport()
    {
        // Undoes the constructor's global settings while the members still exist. Without it the
        // next test would start with paths into a deleted folder and a message stack whose owner
        // is gone.
        TFicheImportAsciiUtilisateurMD::DefinirDossierDonnees({});
        DefinirCheminsRegistre({}, {});
        TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
    }
    // Writes the bytes as they are, so the test decides on encoding and line ends. The QFile
    // closes when the function returns, so the content is on disk before anyone opens the path.
    QString Fichier(const QString& ANom, const QByteArray& AOctets)
    {
        const QString chemin = Dossier.filePath(ANom);
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(AOctets);
        return chemin;
    }
    // Makes the dialog without showing it. Clipboard mode needs both a null source chooser and the
    // flag, the same pair that ExecuterImportTexte passes.
    std::unique_ptr<TFicheImportAsciiUtilisateurMD> Fiche(bool APressePapier = false)
    {
        return std::unique_ptr<TFicheImportAsciiUtilisateurMD>(CreerFiche<TFicheImportAsciiUtilisateurMD>(
            nullptr, Appelant.Get(), Base.Gestion.Get(), Droits.Get(), nullptr, Formats.Get(), APressePapier ? nullptr : Source.Get(),
            APressePapier));
    }
    // The dialog made, its file read and shown (not modally: the test acts on it).
    std::unique_ptr<TFicheImportAsciiUtilisateurMD> FicheSur(const QString& AChemin)
    {
        auto fiche = Fiche();
        // The answer has to be in place before ChoisirFichierSource, which asks the chooser for
        // it. It stays set for any later file dialog of the same environment.
        Source->Reponse = AChemin;
        EXPECT_TRUE(fiche->ChoisirFichierSource());
        fiche->show();
        return fiche;
    }
};

QByteArray Utf8AvecBOM(const QString& ATexte)
{
    // toUtf8 writes no byte-order mark, so its three bytes are put in front by hand.
    return QByteArray("\xEF\xBB\xBF") + ATexte.toUtf8();
}

QByteArray Utf16LEAvecBOM(const QString& ATexte)
{
    // The encoder writes no mark for UTF-16 LE unless the flag asks for it.
    QStringEncoder e(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return e.encode(ATexte);
}

// Fields are associated and compared by address, so they have to come from the import of the
// dialog under test and not from another one.
TImportUtilisateurs* Import(TFicheImportAsciiUtilisateurMD* AFiche)
{
    return AFiche->ViewBase()->ImportUtilisateurs();
}

// The columns as the administrator associates them in the frame.
void Associer(TFicheImportAsciiUtilisateurMD* AFiche, const QStringList& ANomsRef)
{
    // Columns are named by their number as text, starting at 1: {"Nom", "Login"} puts Nom on
    // column "1" and Login on column "2". Columns beyond the list keep what they had.
    for (int32_t i = 0; i < ANomsRef.size(); ++i)
        AFiche->FrameChamps()->ChoisirChamp(QString::number(i + 1), Import(AFiche)->GetChampParNomRef(ANomsRef[i]));
}

QString Valeur(TFicheImportAsciiUtilisateurMD* AFiche, const QString& AColonne, int32_t ALigne, S* ASolution = nullptr)
{
    QString valeur, message;
    S solution = S::SEI_OK;
    AFiche->ViewSimulation()->GetInfosChamp(AColonne, ALigne, valeur, solution, message);
    if (ASolution) *ASolution = solution;
    return valeur;
}

} // namespace

// ---- The choice of the fields a source offers

namespace {

// A source with no rows: it exists to offer fields and to receive the list of those chosen. The
// methods that would read data do nothing.
class TSourceSelectionEssai : public TSourceImportAvecSelection
{
    VW_CLASS(TSourceSelectionEssai, TSourceImportAvecSelection)
public:
    TSourceSelectionEssai() : inherited(nullptr) {}
    // The offer is stored first and the chosen names are set against it, so a test can call this
    // again to start over with another choice.
    void Offrir(const TTableChampSelection& AOffre, const QStringList& AChoisis)
    {
        FTousChampsSource = AOffre;
        SetListeChamps(AChoisis);
    }
    void InitialiserSource() override {}
    bool ProchainTupleImport() override { return false; }
    void ImporterTuple(TCorrespondanceImport*) override {}
    void GetEntreeCourante(QStringList&) override {}
    int32_t GetNumeroEntreeCourante() const override { return 0; }
};

// Pairs of table and field. The fields of one table follow one another, and the dialog's lines
// come out in this same order.
const TTableChampSelection OffreAnnuaire{{"person", "cn"}, {"person", "sn"}, {"inetOrgPerson", "mail"}, {"inetOrgPerson", "uid"}};

// Puts the lines into a form that one comparison can check: a heading stands in brackets and a
// plus marks a tick. A ticked heading for person reads "[person]+", an unticked field reads "sn".
QStringList Noms(const std::vector<TFicheImportSelectionChamps::TypeChampAffiche>& ALignes)
{
    QStringList r;
    for (const auto& l : ALignes) r << (l.EstGroupe ? u'[' + l.Nom + u']' : l.Nom) + (l.Selectionne ? QStringLiteral("+") : QString());
    return r;
}

} // namespace

// Walks the ticks through their states: one field off and on again, everything off and on, then
// one heading alone. Line indexes start at 0 and count the headings: 0 is person, 1 cn, 2 sn, 3
// inetOrgPerson, 4 mail, 5 uid.
TEST(FicheImportSelectionChamps, ADirectorySourceShowsEachTableUnderItsHeadingAndTheTicksFollowTheRules)
{
    TEnvironnementFichesEssai env;
    TSourceSelectionEssai source;
    source.Offrir(OffreAnnuaire, {"cn", "sn", "mail", "uid"});
    std::unique_ptr<TCorrespondanceImport> correspondance(new TCorrespondanceImport(false));
    TChampImportString associe(QStringLiteral("Nom"), false);
    correspondance->Associer(QStringLiteral("cn"), &associe);
    // sn is known to the correspondence but has no field behind it. That is the case of a greyed
    // line, checked below through EstImporte.
    correspondance->Associer(QStringLiteral("sn"), nullptr);
    std::unique_ptr<TFicheImportSelectionChamps> fiche(CreerFiche<TFicheImportSelectionChamps>(nullptr));
    fiche->Preparer(TypeSourceImport::tsiLDAP, &source, correspondance.get());
    EXPECT_EQ(Noms(fiche->Lignes()), (QStringList{"[person]+", "cn+", "sn+", "[inetOrgPerson]+", "mail+", "uid+"}));
    EXPECT_EQ(fiche->CocheTitre(), TypeCocheSelec::csCocheVerteAvecCadre);
    // a field the correspondence does not associate is greyed, but it can be ticked
    EXPECT_TRUE(fiche->Lignes()[1].EstImporte);
    EXPECT_FALSE(fiche->Lignes()[2].EstImporte);

    // One field off is enough to untick its heading, while the three-state marks of the heading
    // and of the title turn grey because other fields are still ticked.
    fiche->BasculerLigne(2);   // sn off
    EXPECT_EQ(Noms(fiche->Lignes()), (QStringList{"[person]", "cn+", "sn", "[inetOrgPerson]+", "mail+", "uid+"}));
    EXPECT_EQ(fiche->CocheTitre(), TypeCocheSelec::csCocheGriseAvecCadre);
    EXPECT_EQ(fiche->CocheGroupe(0), TypeCocheSelec::csCocheGriseAvecCadre) << "one field of the table still ticked";
    fiche->BasculerLigne(2);   // the greyed field ticks again, its heading with it
    EXPECT_EQ(fiche->CocheGroupe(0), TypeCocheSelec::csCocheVerteAvecCadre);
    EXPECT_EQ(fiche->CocheTitre(), TypeCocheSelec::csCocheVerteAvecCadre);

    // From a full list the first call clears every tick and the second sets them all again,
    // headings included.
    fiche->BasculerTout();
    EXPECT_EQ(Noms(fiche->Lignes()), (QStringList{"[person]", "cn", "sn", "[inetOrgPerson]", "mail", "uid"}));
    EXPECT_EQ(fiche->CocheTitre(), TypeCocheSelec::csCocheVideAvecCadre);
    EXPECT_EQ(fiche->CocheGroupe(3), TypeCocheSelec::csCocheVideAvecCadre);
    fiche->BasculerTout();
    EXPECT_EQ(fiche->CocheTitre(), TypeCocheSelec::csCocheVerteAvecCadre);

    // a heading ticks or unticks its own table only
    fiche->BasculerLigne(3);
    EXPECT_EQ(Noms(fiche->Lignes()), (QStringList{"[person]+", "cn+", "sn+", "[inetOrgPerson]", "mail", "uid"}));
    fiche->show();
    EXPECT_EQ(fiche->windowTitle(), QStringLiteral("Sélection des champs à importer"));
    EXPECT_EQ(fiche->ListeSelection->Liste()->RowCount(), 7) << "the title row and six lines";
    fiche->ButtonOKClick();
    // OK hands the source the ticked fields in the order of the offer. Headings are lines of the
    // dialog and never reach the list.
    EXPECT_EQ(source.GetListeChamps(), (QStringList{"cn", "sn"}));
    EXPECT_EQ(fiche->result(), mrOk);
}

// Three dialogs in turn on one source object: an empty choice, a database source, and a kind of
// source that has no fields to choose. The third relies on the list that the second one leaves
// behind.
TEST(FicheImportSelectionChamps, OkWithNothingTickedADatabaseSourceAndAnotherKind)
{
    TEnvironnementFichesEssai env;
    TSourceSelectionEssai source;
    source.Offrir(OffreAnnuaire, {"cn"});
    {
        std::unique_ptr<TFicheImportSelectionChamps> fiche(CreerFiche<TFicheImportSelectionChamps>(nullptr));
        // No correspondence is given here, so the dialog has to work with a null one.
        fiche->Preparer(TypeSourceImport::tsiLDAP, &source, nullptr);
        fiche->BasculerLigne(1);   // cn off: nothing is ticked
        EXPECT_TRUE(fiche->AucunCoche());
        fiche->ButtonOKClick();
        // An empty choice is accepted and written as an empty list. It does not fall back to the
        // fields chosen before.
        EXPECT_TRUE(source.GetListeChamps().isEmpty());
    }
    source.Offrir(OffreAnnuaire, {"mail"});
    {
        std::unique_ptr<TFicheImportSelectionChamps> fiche(CreerFiche<TFicheImportSelectionChamps>(nullptr));
        fiche->Preparer(TypeSourceImport::tsiSQL, &source, nullptr);
        EXPECT_EQ(Noms(fiche->Lignes()), (QStringList{"cn", "sn", "mail+", "uid"})) << "no heading for a database";
        for (const auto& l : fiche->Lignes()) EXPECT_TRUE(l.Groupe.isEmpty());
        fiche->BasculerLigne(3);
        fiche->ButtonOKClick();
        EXPECT_EQ(source.GetListeChamps(), (QStringList{"mail", "uid"}));
    }
    {
        std::unique_ptr<TFicheImportSelectionChamps> fiche(CreerFiche<TFicheImportSelectionChamps>(nullptr));
        fiche->Preparer(TypeSourceImport::tsiTexteAvecSeparateur, &source, nullptr);
        EXPECT_TRUE(fiche->Lignes().empty());
        fiche->ButtonOKClick();
        // With no lines shown, OK must leave the source's list alone. An empty display is not
        // taken for an empty choice, unlike the first dialog of this test.
        EXPECT_EQ(source.GetListeChamps(), (QStringList{"mail", "uid"})) << "unchanged";
    }
}

// ---- The mapping frame and the dry run

TEST(FrameImportSelectionChamps, TheVerdictLooks)
{
    struct Cas
    {
        S code;
        const char* premiereLigne;
        TColor couleur;
        TFontStyles style;
        bool nonEditable;
    };
    // One row for each verdict code tested. Italic red marks what touches a single field, bold red
    // what stops a line or the whole import. Only the line that is not processed is closed to
    // editing. The advice is orange, with red in the low byte of its colour: 0x00A5FF is blue 0,
    // green 165, red 255.
    const Cas cas[] = {
        {S::SEI_OK, "", clNone, {}, false},
        {S::SEI_Modification, "Ce champ sera modifié !", clRed, {TFontStyle::fsItalic}, false},
        {S::SEI_AIgnorer, "Ce champ ne sera pas importé !", clRed, {TFontStyle::fsItalic}, false},
        {S::SEI_ValeurDefaut, "Ce champ ne sera pas importé !", clRed, {TFontStyle::fsItalic}, false},
        {S::SEI_PasDeSolution, "Cette ligne ne sera pas importée !", clRed, {TFontStyle::fsBold}, false},
        {S::SEI_ImportImpossible, "Import impossible", clRed, {TFontStyle::fsBold}, false},
        {S::SEI_NonTraite, "Cette ligne ne sera pas traitée.", clNone, {TFontStyle::fsItalic}, true},
        {S::SEI_Conseil, "Attention :", TColor(0x00A5FF), {TFontStyle::fsItalic}, false},
    };
    for (const Cas& c : cas) {
        // The code is printed with each failed check, since the loop would otherwise not tell
        // which row was wrong.
        const TypeAspectVerdict a = AspectVerdict(c.code);
        EXPECT_EQ(a.PremiereLigneHint, QString::fromUtf8(c.premiereLigne)) << int(c.code);
        EXPECT_EQ(a.Couleur, c.couleur) << int(c.code);
        EXPECT_EQ(a.Style, c.style) << int(c.code);
        EXPECT_EQ(a.NonEditable, c.nonEditable) << int(c.code);
    }
}

// Follows one mapping through its life: nothing associated, three columns associated, one taken
// away, a width chosen by hand, a new reading of the source, and an attempt to delete a column.
// The steps build on each other, so their order matters.
TEST(FrameImportSelectionChamps, AssociationsWidthsMissingFieldsAndDelete)
{
    TEnvironnementImport env;
    // dupont exists before the dialog is made, so the file holds one user already in the base and
    // one new one.
    env.Base.Utilisateur(QStringLiteral("dupont"));
    auto fiche = env.FicheSur(env.Fichier(QStringLiteral("eleves.txt"), Utf8AvecBOM(QStringLiteral(
                                                                             "Nom\tPrénom\tIdentifiant\r\n"
                                                                             "Dupont\tJean\tdupont\r\n"
                                                                             "Martin\tAnne\tamartin\r\n"))));
    TFrameImportSelectionChamps* frame = fiche->FrameChamps();
    EXPECT_EQ(frame->ColonnesAffichees(), (QStringList{"1", "2", "3"}));
    for (const QString& c : frame->ColonnesAffichees()) EXPECT_EQ(frame->TexteAssociation(c), QStringLiteral("A associer"));
    // nothing identifies a user yet: the engine names the missing fields
    const int32_t manquants = fiche->ViewSimulation()->NbChampsObligatoiresManquants();
    // The test stops here if nothing is missing, because the caption compared next would then have
    // no count to show.
    ASSERT_GT(manquants, 0);
    EXPECT_EQ(frame->LabelMessageErreur->Caption(), QStringLiteral("%1 champ(s) manquant(s).").arg(manquants));

    // The file uses tabs, the separator the dialog starts with when no format was saved, so the
    // three columns exist without any choice of separator.
    Associer(fiche.get(), {"Nom", "Prenom", "Login"});
    EXPECT_TRUE(fiche->Modifie()) << "the frame tells the dialog";
    EXPECT_EQ(frame->LabelMessageErreur->Caption(), QString());
    EXPECT_TRUE(frame->TexteAssociation(QStringLiteral("1")).contains(QStringLiteral("Nom"))) << frame->TexteAssociation("1").toStdString();
    EXPECT_EQ(fiche->Correspondance()->GetAssocie(QStringLiteral("3")), Import(fiche.get())->GetChampParNomRef(QStringLiteral("Login")))
        << "the reference correspondence follows";
    // each column sized for its title and values: the width the grid gives the columns it makes is
    // not taken for one the administrator chose
    for (const QString& c : frame->ColonnesAffichees())
        EXPECT_GT(frame->LargeurColonne(c), TFrameImportSelectionChamps::LargeurInitialeColonne) << c.toStdString();
    // the dry run: the existing user is changed, the other created (row 1 is the heading)
    EXPECT_EQ(Valeur(fiche.get(), QStringLiteral("1"), 2), QStringLiteral("Dupont"));
    EXPECT_EQ(Valeur(fiche.get(), QStringLiteral("2"), 3), QStringLiteral("Anne"));

    // "A associer" takes the association away, in both correspondences
    frame->ChoisirChamp(QStringLiteral("2"), nullptr);
    EXPECT_EQ(frame->TexteAssociation(QStringLiteral("2")), QStringLiteral("A associer"));
    // Two correspondences are checked: the frame's working one and the dialog's reference one. If
    // the reference kept the field, the next reading of the source would bring the association
    // back.
    EXPECT_EQ(frame->GetCorrespondance()->GetAssocie(QStringLiteral("2")), nullptr);
    EXPECT_EQ(fiche->Correspondance()->GetAssocie(QStringLiteral("2")), nullptr);

    // a width the administrator chose survives a change of association, not a new source
    TVelloriaListe* grille = frame->AffListe->Liste();
    // Setting the width in code does not pass for a choice of the administrator. The frame learns
    // of it through the handler called next, as it would after a drag. Grid column 0 is the
    // frame's column "1".
    grille->SetColWidths(0, 321);
    frame->AffListeSurTailleColonneChangee(0);
    frame->ChoisirChamp(QStringLiteral("2"), Import(fiche.get())->GetChampParNomRef(QStringLiteral("Prenom")));
    EXPECT_EQ(frame->LargeurColonne(QStringLiteral("1")), 321);
    // A new reading computes the widths again, so the chosen 321 is lost, but it takes the
    // associations from the reference. That is why Prénom was put back on column 2 before this
    // call.
    fiche->RafraichirChamps(true);
    EXPECT_NE(frame->LargeurColonne(QStringLiteral("1")), 321);
    EXPECT_TRUE(frame->TexteAssociation(QStringLiteral("2")).contains(QStringLiteral("Prénom")))
        << "a new reading takes the reference's associations again: " << frame->TexteAssociation("2").toStdString();

    // Delete in the text dialog's list removes nothing
    frame->SetColonneCourante(1);
    // Deletion is tried by both routes, the key sent to the list and the frame's own method.
    // sendEvent delivers at once, so the key has been handled before the columns are counted.
    QKeyEvent suppr(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(frame->AffListe->Liste(), &suppr);
    frame->SupprimerColonneSelectionnee();
    EXPECT_EQ(frame->ColonnesAffichees(), (QStringList{"1", "2", "3"}));
    fiche->reject();
}

// "A associer" draws the column's cells as the list draws what cannot be edited: the ground of
// the heading line (a line not processed), not the ground of an associated column beside it.
TEST(FrameImportSelectionChamps, AColumnSetBackToAAssocierIsDrawnGreyed)
{
    TEnvironnementImport env;
    auto fiche = env.FicheSur(env.Fichier(QStringLiteral("eleves.txt"), Utf8AvecBOM(QStringLiteral(
                                                                             "Nom\tPrénom\tIdentifiant\r\n"
                                                                             "Martin\tAnne\tamartin\r\n"
                                                                             "Durand\tLuc\tldurand\r\n"))));
    // The test reads pixels, so the dialog needs a real size and a finished layout first. Too
    // narrow a window would leave a column out of sight.
    fiche->resize(900, 500);
    QApplication::processEvents();
    TFrameImportSelectionChamps* frame = fiche->FrameChamps();
    Associer(fiche.get(), {"Nom", "Prenom", "Login"});
    TVelloriaListe* grille = frame->AffListe->Liste();
    ASSERT_EQ(grille->FixedRows(), 1);
    // the ground at the right end of a cell, past its short text (grid row 1 is the file's heading)
    const auto fond = [&](int32_t ACol, int32_t ALigne) {
        // The picture is taken anew at each call, since the colours change between calls. CellRect
        // answers in widget coordinates while the image may be denser, hence the product by the
        // pixel ratio: a point at (194, 30) is read at (388, 60) when the ratio is 2.
        const QImage image = grille->grab().toImage();
        const TRect r = grille->CellRect(ACol, ALigne);
        EXPECT_GT(r.Right - r.Left, 20) << "column " << ACol << " not in sight";
        return image.pixelColor(QPoint(r.Right - 6, (r.Top + r.Bottom) / 2) * image.devicePixelRatio()).rgb();
    };
    const QRgb associe = fond(2, 2);
    const QRgb nonTraite = fond(1, 1);
    // If both grounds had the same colour, the comparisons below would pass whatever was drawn, so
    // the test stops here.
    ASSERT_NE(associe, nonTraite) << "the fixture needs the two grounds apart";
    EXPECT_EQ(fond(1, 2), associe);

    frame->ChoisirChamp(QStringLiteral("2"), nullptr);
    EXPECT_EQ(frame->TexteAssociation(QStringLiteral("2")), QStringLiteral("A associer"));
    EXPECT_EQ(frame->GetCorrespondance()->GetAssocie(QStringLiteral("2")), nullptr);
    // Both user lines are checked, with the neighbouring column each time, so greying a whole row
    // or the whole grid would fail as well.
    for (int32_t ligne : {2, 3}) {
        EXPECT_EQ(fond(1, ligne), nonTraite) << "line " << ligne;
        EXPECT_EQ(fond(2, ligne), associe) << "the column beside keeps its look, line " << ligne;
    }
    frame->ChoisirChamp(QStringLiteral("2"), Import(fiche.get())->GetChampParNomRef(QStringLiteral("Prenom")));
    EXPECT_EQ(fond(1, 2), associe) << "associated again, drawn as before";
    fiche->reject();
}

// Two required fields with no column: the count the administrator reads is theirs.
TEST(FrameImportSelectionChamps, TwoRequiredFieldsUnassociatedAreCountedInTheCaption)
{
    // The count goes 2, 1, then nothing. Prénom is associated first and leaves 2, the columns for
    // Nom and Login; each of these takes one away, and the caption empties at zero.
    TEnvironnementImport env;
    auto fiche = env.FicheSur(env.Fichier(QStringLiteral("eleves.txt"), Utf8AvecBOM(QStringLiteral(
                                                                             "Nom\tPrénom\tIdentifiant\r\n"
                                                                             "Martin\tAnne\tamartin\r\n"))));
    TFrameImportSelectionChamps* frame = fiche->FrameChamps();
    frame->ChoisirChamp(QStringLiteral("2"), Import(fiche.get())->GetChampParNomRef(QStringLiteral("Prenom")));
    EXPECT_EQ(frame->LabelMessageErreur->Caption(), QStringLiteral("2 champ(s) manquant(s)."));
    frame->ChoisirChamp(QStringLiteral("1"), Import(fiche.get())->GetChampParNomRef(QStringLiteral("Nom")));
    EXPECT_EQ(frame->LabelMessageErreur->Caption(), QStringLiteral("1 champ(s) manquant(s)."));
    frame->ChoisirChamp(QStringLiteral("3"), Import(fiche.get())->GetChampParNomRef(QStringLiteral("Login")));
    EXPECT_EQ(frame->LabelMessageErreur->Caption(), QString());
    fiche->reject();
}

// ---- The text import dialog

TEST(FicheImportAsciiUtilisateurMD, WithoutAnyFormatTheDefaultsApply)
{
    // The folder is new and holds no saved format, so what the dialog shows are its built-in
    // defaults. The name DefautImport appears even though no such file exists.
    TEnvironnementImport env;
    auto fiche = env.Fiche();
    fiche->show();
    EXPECT_EQ(fiche->windowTitle(), QStringLiteral("Import de données"));
    EXPECT_EQ(fiche->NomFormat(), QStringLiteral("DefautImport"));
    EXPECT_EQ(fiche->LabelNomFormat->Caption(), QStringLiteral("DefautImport"));
    EXPECT_TRUE(fiche->ChampsPremiereLigne->Checked());
    EXPECT_EQ(fiche->ComboLignesIgnorees->currentText(), QStringLiteral("1"));
    EXPECT_TRUE(fiche->RBTabulation->Checked());
    for (TVWRadioButton* b : {fiche->RBPointVirgule, fiche->RBEspace, fiche->RBVirgule, fiche->RBAutre}) EXPECT_FALSE(b->Checked());
    EXPECT_FALSE(fiche->CBToutVisualiser->Checked());
    // The dry run stops at ten lines as long as the box that asks for all of them is not ticked.
    EXPECT_EQ(fiche->ViewSimulation()->ViewSource()->NombreLignesASimuler(), 10);
    EXPECT_EQ(fiche->CBChoixDonnees->currentText(), QStringLiteral("Utilisateurs"));
    EXPECT_TRUE(fiche->PanelSource->isVisibleTo(fiche.get()));
    // Making and showing the dialog asks for no file. The source is chosen only through
    // ChoisirFichierSource.
    EXPECT_EQ(env.Formats->Dialogues + env.Source->Dialogues, 0);
    fiche->reject();
}

TEST(FicheImportAsciiUtilisateurMD, SeparatorChoices)
{
    TEnvironnementImport env;
    // The line splits in two either way: at the semicolon into "a b" and "c", at the space into
    // "a" and "b;c". Both separators therefore give two columns.
    auto fiche = env.FicheSur(env.Fichier(QStringLiteral("a.txt"), QByteArray("a b;c\r\n1 2;3\r\n")));
    TViewSourceImportTxt* vue = fiche->ViewSimulation()->ViewSourceTxt();
    // "Autre :" with an empty edit, then the edit cleared while it is checked: no separator
    fiche->RBAutre->SetChecked(true);
    // SetChecked changes the button and the handler applies the choice. The tests make both calls
    // in this order, because the handler goes by the button's new state.
    fiche->ChoixSeparateurClick(fiche->RBAutre);
    EXPECT_TRUE(vue->SeparateurChamps().isNull());
    // No click follows: typing in the edit is enough to change the separator, and clearing it goes
    // back to none.
    fiche->EditAutre->setText(QStringLiteral(";"));
    EXPECT_EQ(vue->SeparateurChamps(), QChar(u';'));
    EXPECT_EQ(fiche->FrameChamps()->ColonnesAffichees(), (QStringList{"1", "2"}));
    fiche->EditAutre->clear();
    EXPECT_TRUE(vue->SeparateurChamps().isNull());
    // a space shows as "Espace" alone
    vue->SetSeparateurChamps(u' ');
    // The opposite direction: the view already holds the space and the buttons must follow. A
    // space could also be shown as another character in the edit, so RBAutre has to stay unticked.
    fiche->AfficherOptions();
    EXPECT_TRUE(fiche->RBEspace->Checked());
    for (TVWRadioButton* b : {fiche->RBTabulation, fiche->RBPointVirgule, fiche->RBVirgule, fiche->RBAutre}) EXPECT_FALSE(b->Checked());
    fiche->RBEspace->SetChecked(true);
    fiche->ChoixSeparateurClick(fiche->RBEspace);
    EXPECT_EQ(fiche->FrameChamps()->ColonnesAffichees(), (QStringList{"1", "2"}));
    // Choosing a separator counts as a change of the format, which is what later makes the dialog
    // ask whether to save it.
    EXPECT_TRUE(fiche->Modifie());
    fiche->reject();
}

// The engine's rules on real files: quoted values keep their separators and doubled quotes, the
// byte-order mark gives the encoding, the whole import writes what the dry run showed.
TEST(FicheImportAsciiUtilisateurMD, ARealFileIsDryRunThenImportedWithItsReport)
{
    const QString texte = QStringLiteral("Nom;Prénom;Identifiant\r\n"
                                         "\"dupont\";Jean;dupont\r\n"
                                         "\"L'Hôte \"\"dit\"\" Zoé\";Zoé;zhote\r\n"
                                         "\"Martin; Anne\";Anne;amartin\r\n");
    struct Cas
    {
        const char* nom;
        QByteArray octets;
    };
    const Cas cas[] = {{"UTF-8 avec BOM", Utf8AvecBOM(texte)}, {"UTF-16 LE avec BOM", Utf16LEAvecBOM(texte)}};
    for (const Cas& c : cas) {
        // Each encoding gets its own base. The import writes users, so a second pass on the same
        // base would find zhote and amartin already there and create nobody.
        TEnvironnementImport env;
        const uint32_t dupont = env.Base.Utilisateur(QStringLiteral("dupont"));
        auto fiche = env.FicheSur(env.Fichier(QStringLiteral("eleves.csv"), c.octets));
        fiche->RBPointVirgule->SetChecked(true);
        fiche->ChoixSeparateurClick(fiche->RBPointVirgule);
        Associer(fiche.get(), {"Nom", "Prenom", "Login"});
        EXPECT_EQ(Valeur(fiche.get(), QStringLiteral("2"), 2), QStringLiteral("Jean")) << c.nom;
        EXPECT_EQ(Valeur(fiche.get(), QStringLiteral("1"), 4), QStringLiteral("Martin; Anne")) << c.nom;
        EXPECT_EQ(Valeur(fiche.get(), QStringLiteral("1"), 3), QStringLiteral("L'Hôte \"dit\" Zoé")) << c.nom;
        EXPECT_EQ(Valeur(fiche.get(), QStringLiteral("2"), 3), QStringLiteral("Zoé")) << c.nom;
        // The journal is read before the import button is pressed. Anything in it here would come
        // from the reading, the association or the dry run.
        EXPECT_TRUE(env.Base.Journal.Appels.isEmpty()) << "the dry run writes nothing";

        env.Boites->Boites.clear();
        fiche->BtnImporterClick();
        // One box in all is expected, the report. The count is asserted because the next lines
        // read the first entry.
        ASSERT_EQ(env.Boites->Relevees.size(), 1) << c.nom << " " << env.Boites->Boites.join(u'|').toStdString();
        EXPECT_EQ(env.Boites->Relevees[0].Titre, QStringLiteral("Rapport d'import"));
        EXPECT_TRUE(env.Boites->Relevees[0].Message.contains(QStringLiteral("2"))) << env.Boites->Relevees[0].Message.toStdString();
        TXiUtilisateur* t = env.Base.Base->XiUtilisateur();
        // The user who already existed is changed in place under the same number. He gets no
        // creation entry in the journal below.
        EXPECT_EQ(t->GetArticle(dupont).Prenom, QStringLiteral("Jean")) << c.nom;
        QStringList logins;
        // Entries begin with the verb. "Creer " is six characters long, so mid(6) of "Creer zhote"
        // leaves zhote. Other kinds of entries are passed over.
        for (const QString& appel : env.Base.Journal.Appels)
            if (appel.startsWith(QLatin1String("Creer "))) logins << appel.mid(6);
        // The new users are created in the order of the file.
        EXPECT_EQ(logins, (QStringList{"zhote", "amartin"})) << c.nom << " " << env.Base.Journal.Appels.join(u',').toStdString();
        EXPECT_EQ(env.Appelant->Actualisations, 1);
        EXPECT_TRUE(fiche->isVisible()) << "without the auto-close box the dialog stays";
        fiche->reject();
    }
}

TEST(FicheImportAsciiUtilisateurMD, NothingToImportAndTheAutoCloseBox)
{
    // Two dialogs share one environment: the first has no data at all, the second imports and
    // closes by itself.
    TEnvironnementImport env;
    {
        // no file read: nothing to import
        auto fiche = env.Fiche();
        fiche->show();
        fiche->BtnImporterClick();
        EXPECT_EQ(env.Boites->Boites, (QStringList{"Aucune donnée à importer."}));
        fiche->reject();
    }
    // The recorder belongs to the environment, so the message of the first dialog has to be
    // removed before the boxes of the second are read.
    env.Boites->Boites.clear();
    env.Boites->Relevees.clear();
    auto fiche = env.FicheSur(env.Fichier(QStringLiteral("un.txt"), QByteArray("Nom\tIdentifiant\r\nDurand\tdurand\r\n")));
    Associer(fiche.get(), {"Nom", "Login"});
    fiche->CheckBoxFermerImport->SetChecked(true);
    // As with the separator buttons, ticking the box in code is followed by a call to its handler.
    fiche->CheckBoxFermerImportClick();
    env.Boites->Reponse = mrNo;   // not saved on the way out
    // Importing, showing the report and closing all happen within this call, so the answer to the
    // save question had to be set before it.
    fiche->BtnImporterClick();
    EXPECT_FALSE(fiche->isVisible()) << "closed after the report";
    EXPECT_EQ(fiche->result(), mrOk);
    ASSERT_FALSE(env.Boites->Relevees.isEmpty());
    EXPECT_EQ(env.Boites->Relevees[0].Titre, QStringLiteral("Rapport d'import"));
}

TEST(FicheImportAsciiUtilisateurMD, ClosingAsksToSaveOnlyWhenNotClosedByTheTitleBar)
{
    // Both dialogs carry an unsaved change, since a column was associated. What differs is the way
    // out: close() cancels without a word, done(mrOk) asks first.
    TEnvironnementImport env;
    const QString fichier = env.Fichier(QStringLiteral("un.txt"), QByteArray("Nom\tIdentifiant\r\nDurand\tdurand\r\n"));
    {
        auto fiche = env.FicheSur(fichier);
        Associer(fiche.get(), {"Nom"});
        fiche->close();   // the title bar's box
        EXPECT_EQ(fiche->result(), mrCancel);
        EXPECT_TRUE(env.Boites->Boites.isEmpty()) << env.Boites->Boites.join(u'|').toStdString();
    }
    {
        auto fiche = env.FicheSur(fichier);
        Associer(fiche.get(), {"Nom"});
        // The question is answered while done() runs, so the answer is set beforehand.
        env.Boites->Reponse = mrNo;
        fiche->done(mrOk);   // "Fermer"
        EXPECT_EQ(env.Boites->Boites, (QStringList{"Avant de quitter, voulez-vous enregistrer ce format d'import ?"}));
    }
}

// Saved as "Essai.xml" on a file system that minds case, the format is found again.
TEST(FicheImportAsciiUtilisateurMD, AFormatSavedUnderAnyCaseOpensAgain)
{
    // A chain over one folder, where each block makes a new dialog that finds what the previous
    // one left: the format saved, reopened, found under another case, then missing and replaced by
    // the default. The blocks cannot be reordered.
    TEnvironnementImport env;
    const QString fichier = env.Fichier(QStringLiteral("un.txt"), QByteArray("Nom;Identifiant\r\nDurand;durand\r\n"));
    {
        auto fiche = env.FicheSur(fichier);
        fiche->RBPointVirgule->SetChecked(true);
        fiche->ChoixSeparateurClick(fiche->RBPointVirgule);
        Associer(fiche.get(), {"Nom", "Login"});
        // The save dialog of the test chooser gives this same answer, so this is the path the
        // format is written to.
        env.Formats->Reponse = env.Dossier.filePath(QStringLiteral("Essai.xml"));
        fiche->BtnSaveFormatClick();
        EXPECT_TRUE(QFile::exists(env.Dossier.filePath(QStringLiteral("Essai.xml"))));
        // The name shown is the file's name without folder or extension.
        EXPECT_EQ(fiche->NomFormat(), QStringLiteral("Essai"));
        EXPECT_FALSE(fiche->Modifie());
        fiche->done(mrOk);
        EXPECT_TRUE(env.Boites->Boites.isEmpty()) << "saved: nothing to ask";
    }
    // The full path is kept as a session value. It is the link through which the next dialog finds
    // the format.
    EXPECT_EQ(LireValeurSession(TFicheImportAsciiUtilisateurMD::ValeurSessionFormat), env.Dossier.filePath(QStringLiteral("Essai.xml")));
    {
        auto fiche = env.FicheSur(fichier);
        EXPECT_EQ(fiche->NomFormat(), QStringLiteral("Essai"));
        // The semicolon can only come from the saved format, as a dialog without one starts on the
        // tab. The association checked next was never made in this dialog either.
        EXPECT_TRUE(fiche->RBPointVirgule->Checked());
        EXPECT_EQ(fiche->FrameChamps()->GetCorrespondance()->GetAssocie(QStringLiteral("2")),
                  Import(fiche.get())->GetChampParNomRef(QStringLiteral("Login")));
        fiche->reject();
    }
    // the file renamed with another case of its extension is still found
    ASSERT_TRUE(QFile::rename(env.Dossier.filePath(QStringLiteral("Essai.xml")), env.Dossier.filePath(QStringLiteral("Essai.XmL"))));
    {
        // The session value still says Essai.xml while the disk now holds Essai.XmL, so on a file
        // system that minds case an exact look-up would fail.
        auto fiche = env.FicheSur(fichier);
        EXPECT_EQ(fiche->NomFormat(), QStringLiteral("Essai"));
        EXPECT_TRUE(fiche->RBPointVirgule->Checked());
        fiche->reject();
    }
    // gone: the default format takes its place when it exists
    ASSERT_TRUE(QFile::remove(env.Dossier.filePath(QStringLiteral("Essai.XmL"))));
    {
        auto fiche = env.FicheSur(fichier);
        // The comma differs from the tab of the built-in defaults and from the semicolon of Essai,
        // so it shows later which format was read.
        fiche->RBVirgule->SetChecked(true);
        fiche->ChoixSeparateurClick(fiche->RBVirgule);
        env.Formats->Reponse = env.Dossier.filePath(QStringLiteral("DefautImport.XML"));
        fiche->BtnSaveFormatClick();
        fiche->reject();
    }
    // Replaces whatever path the session holds by one that does not exist. Otherwise the next
    // dialog could open the default format by its path, without going through the fallback.
    EcrireValeurSession(TFicheImportAsciiUtilisateurMD::ValeurSessionFormat, env.Dossier.filePath(QStringLiteral("Disparu.xml")));
    {
        auto fiche = env.FicheSur(fichier);
        EXPECT_EQ(fiche->NomFormat(), QStringLiteral("DefautImport"));
        // The name alone would prove nothing, since a dialog that found no format also shows
        // DefautImport. The comma proves that the file was read.
        EXPECT_TRUE(fiche->RBVirgule->Checked());
        fiche->reject();
    }
}

TEST(FicheImportAsciiUtilisateurMD, TheClipboardModeHidesTheSourceAndReadsTheClipboard)
{
    TEnvironnementImport env;
    // The text is on the clipboard before the dialog is made. Its lines end with a line feed
    // alone, unlike the files of the other tests.
    QGuiApplication::clipboard()->setText(QStringLiteral("Nom\tIdentifiant\nRoux\troux\nBlanc\tblanc\n"));
    auto fiche = env.Fiche(true);
    fiche->show();
    EXPECT_TRUE(fiche->DepuisPressePapier());
    // isVisibleTo tells whether the panel would show within its dialog, so the check concerns the
    // panel itself and not the state of the window.
    EXPECT_FALSE(fiche->PanelSource->isVisibleTo(fiche.get()));
    EXPECT_TRUE(fiche->CheckBoxFermerImport->isVisibleTo(fiche.get()));
    EXPECT_EQ(fiche->ViewSimulation()->TypeSource(), TypeSourceImport::tsiClipboard);
    EXPECT_EQ(fiche->FrameChamps()->ColonnesAffichees(), (QStringList{"1", "2"}));
    Associer(fiche.get(), {"Nom", "Login"});
    EXPECT_EQ(Valeur(fiche.get(), QStringLiteral("1"), 3), QStringLiteral("Blanc"));
    fiche->BtnImporterClick();
    QStringList crees;
    for (const QString& appel : env.Base.Journal.Appels)
        if (appel.startsWith(QLatin1String("Creer "))) crees << appel.mid(6);
    EXPECT_EQ(crees, (QStringList{"roux", "blanc"}));
    EXPECT_EQ(env.Source->Dialogues + env.Formats->Dialogues, 0) << "no file dialog";
    fiche->reject();
}

// ---- The entry point

namespace {

// The real service with its two choosers replaced by those of the environment, so no system dialog
// opens. It keeps a reference to the environment, which must outlive it.
class TGestionImportEssai : public TGestionImportUtilisateurs
{
    VW_CLASS(TGestionImportEssai, TGestionImportUtilisateurs)
public:
    TGestionImportEssai(TEnvironnementImport& AEnv) : inherited(AEnv.Base.Gestion.Get(), AEnv.Droits.Get(), nullptr), Env(AEnv) {}
    RefPtr<IGUIChoixFichier> GetChoixFichierFormats() override { return RefPtr<IGUIChoixFichier>(Env.Formats.Get()); }
    RefPtr<IGUIChoixFichier> CreerChoixFichierSource() override
    {
        // Counts the choosers asked for, not the dialogs opened. A clipboard import must not even
        // ask for one.
        ++Sources;
        // A new reference to the same object, so the answer and the counter that the test reads
        // are those the dialog uses.
        return RefPtr<IGUIChoixFichier>(Env.Source.Get());
    }
    TEnvironnementImport& Env;
    int32_t Sources = 0;
};

} // namespace

// The launcher blocks in a modal loop, so the test cannot act on the dialog after the call. It
// works through the observer instead, over three imports: clipboard, file choice cancelled, file
// chosen.
TEST(GestionImportUtilisateurs, ImporterTexteFromTheClipboardOrAFile)
{
    TEnvironnementImport env;
    QGuiApplication::clipboard()->setText(QStringLiteral("Nom\nRoux\n"));
    RefPtr<TGestionImportEssai> gestion(NewObject<TGestionImportEssai>(env));
    struct Vu
    {
        int32_t Fiches = 0;
        int32_t Affichees = 0;
        bool PressePapier = false;
    } vu;
    const TObservateurFicheImportTexte ancien = DefinirObservateurFicheImportTexte([&vu](TFicheImportAsciiUtilisateurMD* AFiche) {
        ++vu.Fiches;
        vu.PressePapier = AFiche->DepuisPressePapier();
        QPointer<TFicheImportAsciiUtilisateurMD> fiche(AFiche);
        // The timer fires once the modal loop runs, when the dialog is on screen; reject() then
        // ends the loop and lets ImporterTexte return. The dialog is the timer's context, so one
        // that is freed before showing takes its timer with it.
        QTimer::singleShot(0, AFiche, [&vu, fiche] {
            if (!fiche) return;
            if (fiche->isVisible()) ++vu.Affichees;
            fiche->reject();
        });
    });
    // the clipboard: no file dialog, the dialog at once in clipboard mode (no data server given)
    gestion->ImporterTexte(env.Appelant.Get(), true);
    EXPECT_EQ(vu.Fiches, 1);
    EXPECT_EQ(vu.Affichees, 1);
    EXPECT_TRUE(vu.PressePapier);
    EXPECT_EQ(gestion->Sources, 0);
    EXPECT_EQ(env.Source->Dialogues, 0);
    // a file dialog cancelled: nothing opens
    vu = {};
    env.Source->Reponse.clear();
    gestion->ImporterTexte(env.Appelant.Get(), false);
    EXPECT_EQ(env.Source->Dialogues, 1);
    // The observer did see a dialog, but it was freed without being run, so nothing was shown.
    EXPECT_EQ(vu.Affichees, 0);
    // Lets pending events run while vu still concerns the cancelled import, before it is reset for
    // the next one.
    QCoreApplication::processEvents();
    // a file chosen: the dialog opens over it
    vu = {};
    env.Source->Reponse = env.Fichier(QStringLiteral("un.txt"), QByteArray("Nom\r\nRoux\r\n"));
    gestion->ImporterTexte(env.Appelant.Get(), false);
    EXPECT_EQ(vu.Affichees, 1);
    EXPECT_FALSE(vu.PressePapier);
    // The observer is global and holds a reference to the local vu. Left in place, it would write
    // to a dead variable at the next import.
    DefinirObservateurFicheImportTexte(ancien);
}

TEST(GestionImportUtilisateurs, TheRecoveryVersions)
{
    // Major version 2024 is enough here: the combo gets 2024, 2023, 2022 and 2021, and the second
    // item, 2023, is the one selected.
    const RefPtr<IInformationApplication> info(NewObject<TInformationApplication>(
        QStringLiteral("Console"), TypeProduitVelloriaWorks::PVW_MD, TypeGenreApplicationVelloria::GAV_AdminControleur,
        TypeVersion{2024, 0, 1, 0}, TypePlateforme::win64, TypePaysDistribution::FRANCE, SourceEnvironnement::Aucune));
    QComboBox combo;
    RemplirVersionsRecuperation(info.Get(), &combo);
    // The count is asserted before the loop reads four items by index.
    ASSERT_EQ(combo.count(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(combo.itemText(i), info->AnneeVersionEnChaine(2024 - uint32_t(i)));
    EXPECT_EQ(combo.currentIndex(), 1);
    // The search tries 2024 and 2023 before it matches on 2022.
    EXPECT_EQ(ChoisirVersionRecuperation(info.Get(), info->AnneeVersionEnChaine(2022)), 2022u);
    // A text that matches nothing makes the search run from 2024 to 2017, then from 16 to 10,
    // before it gives 0.
    EXPECT_EQ(ChoisirVersionRecuperation(info.Get(), QStringLiteral("pas une année")), 0u);
}
