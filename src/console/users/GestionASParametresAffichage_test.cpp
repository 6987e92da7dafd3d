/*
 * Checks how the column settings of an entity's lists travel between the XML parameter file and
 * the objects that hold them in memory. A test writes a small file by hand, has a
 * TGestionASParametresAffichage read it, changes columns through IPersistanceColonnes, saves, then
 * looks at the result either with xmllint or with a second object. The fixture holds what they
 * share: a temporary folder, the file's path, one cached persistence object and the screen
 * resolution handed to the code under test. Dropping the cached persistence object stands for the
 * end of a session, so the next reading goes through a new one. ChargerSiNecessaire comes before
 * the columns are examined or changed, and Enregistrer before the file is queried.
 */
#include "console/users/GestionASParametresAffichage.h"
#include "application/parametres/PersistanceParametresApplicatif.h"
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "platform/NamedLock.h"
#include "sessions/types/ColonnesUtilisateurs.h"
#include "testing/ProgrammeRequis.h"
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The loaded base of an entity: a test base, or none.
class TGestionBaseEssai : public TAvecInterfaces<TObjetInterfacable, IGestionBaseUtilisateurs>
{
    VW_CLASS(TGestionBaseEssai, TObjetInterfacable)
public:
    // A nil ABase gives an entity whose user base is not loaded: the manager exists, but GetBaseXi
    // returns nil.
    explicit TGestionBaseEssai(TBaseXiUTI* ABase) : inherited(true), Base(ABase) {}
    RefPtr<IInformationApplication> GetInformationApplication() override { return {}; }
    TBaseXiUTI* GetBaseXi() override { return Base; }
    bool GetBaseSecondaireCreee() override { return false; }
    bool GetOptionCreation() override { return false; }
    // Not owned: the test that supplies a base declares it before the settings object, so that it
    // is destroyed after it.
    TBaseXiUTI* Base;
};

// Each test gets its own fixture, hence its own folder and file. Nothing is on disk at the path
// until the test calls Ecrire or saves.
class ParametresAffichage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDossier.isValid());
        // The locks go under the temporary folder too, so they share its lifetime and stay apart
        // from those of another run.
        SetLockFolder(FDossier.path() + QStringLiteral("/verrous"));
        FFichier = FDossier.path() + QStringLiteral("/console.xcfg");
        // The lambda reads the member at each call, so a test may change Resolution between two
        // sessions without installing the function again.
        TGestionASParametresAffichage::FournisseurResolution = [this] { return Resolution; };
    }
    // The function is static and captures this fixture. Left in place, it would outlive the test
    // and read a destroyed object.
    void TearDown() override { TGestionASParametresAffichage::FournisseurResolution = nullptr; }

    // Replaces the whole file with AContenu inside a ROOT element. It goes round the persistence
    // object, so a test that has already opened the file must reset FPersistance for the new text
    // to be taken up. A failed open records a fatal failure but leaves only this helper, not the
    // calling test.
    void Ecrire(const QString& AContenu)
    {
        QFile f(FFichier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The version is the one Fichier() passes when it opens the file. The conversion to UTF-8
        // matches the declared encoding, which the accented text of one reading case needs.
        f.write((QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT VERSION=\"24.0.3\">") + AContenu +
                 QStringLiteral("</ROOT>"))
                    .toUtf8());
    }
    // Created at the first call and then shared by the settings objects of the same session.
    // Setting FPersistance to nil makes the next call open the file again.
    RefPtr<IPersistanceParametresApplicatif> Fichier()
    {
        if (!FPersistance)
            FPersistance = RefPtr<IPersistanceParametresApplicatif>(
                TPersistanceParametresApplicatif::CreateSurFichierVersion(FFichier, nullptr, QStringLiteral("24.0.3")).Get());
        return FPersistance;
    }
    // The entity is nil, so there is no dictionary to register in and the returned pointer is the
    // sole owner. The user base therefore has to come from the explicit manager, even when that
    // manager has no base to give.
    std::unique_ptr<TGestionASParametresAffichage, FreeObjectDeleter> Gestion(TBaseXiUTI* ABase = nullptr)
    {
        const RefPtr<IGestionBaseUtilisateurs> base(NewObject<TGestionBaseEssai>(ABase));
        return std::unique_ptr<TGestionASParametresAffichage, FreeObjectDeleter>(
            NewObject<TGestionASParametresAffichage>(nullptr, base.Get(), Fichier().Get()));
    }
    // What a program that knows nothing of ours reads in the saved file.
    QString XPath(const QString& AExpression)
    {
        QProcess p;
        // The expression is passed as one argument, without a shell, so its brackets and quotes
        // need no escaping. string() of an absent node prints an empty text and count() prints 0,
        // so a missing element shows up as a failed comparison.
        p.start(ProgrammeRequis("xmllint", "libxml2-utils"), {QStringLiteral("--xpath"), AExpression, FFichier});
        p.waitForFinished(10000);
        // xmllint ends its answer with a newline, which would make the comparisons with exact
        // texts fail.
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    static QString Colonne(const QString& ANom, const QString& AEnfants)
    {
        // Both texts go in through a single arg call, which replaces the markers in one pass: a
        // percent sign in AEnfants is not taken for a marker.
        return QStringLiteral("<%1>%2</%1>").arg(ANom, AEnfants);
    }

    int32_t Resolution = 96;
    // Declared before FPersistance, so destroyed after it: the persistence object is released
    // before the folder is removed.
    QTemporaryDir FDossier;
    QString FFichier;
    RefPtr<IPersistanceParametresApplicatif> FPersistance;
};

const QString Nom = QStringLiteral("ColUtilisateurNom");

int64_t Largeur(IPersistanceColonnes* P, const QString& ACle, int32_t ADPI)
{
    // The result of the call is dropped. If the call leaves t alone, the -1 comes back and differs
    // from the widths expected by the tests.
    int64_t t = -1;
    P->GetTailleEnPX(ACle, t, ADPI);
    return t;
}

// A ROOT without children still counts as read: Charge() tells that the reading took place, not
// that it found settings.
TEST_F(ParametresAffichage, FichierSansElementGardeLesDefauts)
{
    Ecrire({});
    auto g = Gestion();
    g->ChargerSiNecessaire();
    EXPECT_TRUE(g->Charge());
    EXPECT_TRUE(g->PersistanceListe(QLatin1String(CleListeUtilisateurs))->EstVide());
    EXPECT_FALSE(g->ParametresListe()->FamilleAvecCumul);
    EXPECT_EQ(g->ParametresListe()->IdentFamilleUtiCumul, 0u);
    EXPECT_EQ(g->ParametresListe()->IdentFamilleUtiCourante, 0u);
}

// Each row: the column's children, the list's DPI element, then what is stored. A text that does
// not convert falls back to its default instead of failing the whole reading.
TEST_F(ParametresAffichage, LectureDUneColonne)
{
    // Taken from the function that defines it, so the cases follow a change of the default width.
    const int32_t defaut = LargeurDefautColonneUtilisateurs(TypeColonneUtilisateurs::ColUtilisateurNom);
    struct Cas
    {
        const char* Enfants;
        const char* DPI;
        int32_t Lu;   // current resolution
        // Expected at the resolution Lu. A width of 150 taken at 144 dpi and read at 96 gives 150
        // * 96 / 144 = 100. Without a usable DPI (absent, not a number, zero or negative) the
        // stored width means nothing and the default is used, itself scaled: at 144 it becomes
        // defaut * 144 / 96.
        int64_t Largeur;
        // The rank is read leniently, up to the first foreign character: "$1A" gives 26, "x10" 16,
        // "0x1f" 31, "12abc" 12 and "  -3" gives -3. "abc" has no leading digit and gives 0, as
        // does an absent element.
        int32_t Rang;
        // Only a zero or "False" in any case hides the column. An absent element or a text that is
        // no Boolean leaves it visible, so a damaged file does not make a column vanish.
        bool Visible;
    } cas[] = {
        {"<Largeur>150</Largeur>", "<DPI>144</DPI>", 96, 100, 0, true},
        {"<Largeur>150</Largeur>", "", 96, defaut, 0, true},
        {"<Largeur>150</Largeur>", "", 144, defaut * 144 / 96, 0, true},
        {"<Largeur>150</Largeur>", "<DPI>abc</DPI>", 96, defaut, 0, true},
        {"<Largeur>150</Largeur>", "<DPI>0</DPI>", 96, defaut, 0, true},
        {"<Largeur>150</Largeur>", "<DPI>-96</DPI>", 96, defaut, 0, true},
        {"<Largeur>large</Largeur>", "<DPI>96</DPI>", 96, defaut, 0, true},
        {"<Rang>$1A</Rang>", "", 96, defaut, 26, true},
        {"<Rang>x10</Rang>", "", 96, defaut, 16, true},
        {"<Rang>0x1f</Rang>", "", 96, defaut, 31, true},
        {"<Rang>12abc</Rang>", "", 96, defaut, 12, true},
        {"<Rang>  -3</Rang>", "", 96, defaut, -3, true},
        {"<Rang>abc</Rang>", "", 96, defaut, 0, true},
        {"<Visibilite>0</Visibilite>", "", 96, defaut, 0, false},
        {"<Visibilite>-1</Visibilite>", "", 96, defaut, 0, true},
        {"<Visibilite>FALSE</Visibilite>", "", 96, defaut, 0, false},
        {"<Visibilite>True</Visibilite>", "", 96, defaut, 0, true},
        {"<Visibilite>peut-être</Visibilite>", "", 96, defaut, 0, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(QStringLiteral("%1 %2 @%3").arg(QLatin1String(c.Enfants), QLatin1String(c.DPI)).arg(c.Lu).toStdString());
        // Without this reset the second row would be read through the persistence object opened on
        // the first row's file.
        FPersistance = nullptr;
        Resolution = c.Lu;
        // The children are decoded as UTF-8 because one row holds an accented letter; the DPI
        // texts are plain ASCII.
        Ecrire(QStringLiteral("<ParamsAffListeUtilisateurs VERSION=\"1\">%1<ListeColonnes>%2</ListeColonnes></ParamsAffListeUtilisateurs>")
                   .arg(QLatin1String(c.DPI), Colonne(Nom, QString::fromUtf8(c.Enfants))));
        auto g = Gestion();
        g->ChargerSiNecessaire();
        ASSERT_TRUE(g->Charge());
        IPersistanceColonnes* p = g->PersistanceListe(QLatin1String(CleListeUtilisateurs));
        EXPECT_EQ(Largeur(p, Nom, c.Lu), c.Largeur);
        // No row expects -99, so a rank that was not filled in cannot pass for a good one.
        int32_t rang = -99;
        EXPECT_TRUE(p->GetRang(Nom, rang));
        EXPECT_EQ(rang, c.Rang);
        // Starts as the opposite of what is expected, for the same reason.
        bool visible = !c.Visible;
        EXPECT_TRUE(p->GetVisible(Nom, visible));
        EXPECT_EQ(visible, c.Visible);
        EXPECT_FALSE(p->ColonneExiste(QStringLiteral("ColUtilisateurPrenom"))) << "a column without element stores nothing";
    }
}

TEST_F(ParametresAffichage, ValeursDeFamilleEtTriLus)
{
    // The element carries no VERSION here and is read all the same. Two sorted columns are given,
    // in the opposite order to their column elements, to show that the first ColonneTri decides.
    // "x" is not a number, so that identifier falls to 0 without disturbing its neighbours.
    Ecrire(QStringLiteral("<ParamsAffListeUtilisateurs><ColonneTri>ColUtilisateurPrenom</ColonneTri><ColonneTri>ColUtilisateurNom</ColonneTri>"
                          "<ListeColonnes><ColUtilisateurNom/><ColUtilisateurPrenom/><ColUtilisateurIdentifiantConnexion/></ListeColonnes>"
                          "<IdentFamilleUtiCumul>12</IdentFamilleUtiCumul><IdentFamilleUtiCourante>x</IdentFamilleUtiCourante>"
                          "<FamilleAvecCumul>True</FamilleAvecCumul></ParamsAffListeUtilisateurs>"));
    auto g = Gestion();
    g->ChargerSiNecessaire();
    IPersistanceColonnes* p = g->PersistanceListe(QLatin1String(CleListeUtilisateurs));
    int32_t niveau = 0;
    bool connu = false;
    int8_t sens = 0;
    EXPECT_TRUE(p->GetTri(QStringLiteral("ColUtilisateurPrenom"), niveau, connu, sens)) << "the first sorted column only";
    EXPECT_FALSE(p->GetTri(Nom, niveau, connu, sens));
    EXPECT_FALSE(p->GetTri(QStringLiteral("ColUtilisateurIdentifiantConnexion"), niveau, connu, sens));
    // The identifier is kept as read although no base is loaded to confirm that such a family
    // exists.
    EXPECT_EQ(g->ParametresListe()->IdentFamilleUtiCumul, 12u);
    EXPECT_EQ(g->ParametresListe()->IdentFamilleUtiCourante, 0u);
    EXPECT_TRUE(g->ParametresListe()->FamilleAvecCumul);
}

TEST_F(ParametresAffichage, EcritureLueParXmllint)
{
    Ecrire({});
    // Differs from the 96 dpi at which the widths are given below, so that saving has to convert
    // them.
    Resolution = 144;
    auto g = Gestion();
    g->ChargerSiNecessaire();
    IPersistanceColonnes* p = g->PersistanceListe(QLatin1String(CleListeUtilisateurs));
    // States the resolution of the width that follows: 100 at 96 dpi is saved as 100 * 144 / 96 =
    // 150, beside a DPI element of 144.
    p->SetDPIMemorise(96);
    p->SetTailleEnPX(Nom, 100);
    p->SetVisible(Nom, false);
    p->SetVisible(QStringLiteral("ColUtilisateurPrenom"), true);
    p->SetRang(Nom, 3);
    p->SetTriColonne(Nom, true, 1, false, 0);
    p->SetTriColonne(QStringLiteral("ColUtilisateurEmail"), true, 2, false, 0);
    IPersistanceColonnes* s = g->PersistanceListe(QLatin1String(CleListeSauvegardesEtArchives));
    // Already at the screen's resolution, so this list's 150 is saved unchanged. Each list carries
    // its own memorised resolution.
    s->SetDPIMemorise(144);
    s->SetTailleEnPX(QStringLiteral("ColSA_Date"), 150);
    g->ParametresListe()->FamilleAvecCumul = true;
    g->Enregistrer();

    const QString u = QStringLiteral("/ROOT/ParamsAffListeUtilisateurs");
    EXPECT_EQ(XPath(QStringLiteral("string(%1/@VERSION)").arg(u)), QStringLiteral("1"));
    EXPECT_EQ(XPath(QStringLiteral("string(%1/DPI)").arg(u)), QStringLiteral("144"));
    EXPECT_EQ(XPath(QStringLiteral("string(%1/ListeColonnes/ColUtilisateurNom/Largeur)").arg(u)), QStringLiteral("150"));
    // Booleans are written as 0 and -1, while the reading also accepts the words.
    EXPECT_EQ(XPath(QStringLiteral("string(%1/ListeColonnes/ColUtilisateurNom/Visibilite)").arg(u)), QStringLiteral("0"));
    EXPECT_EQ(XPath(QStringLiteral("string(%1/ListeColonnes/ColUtilisateurPrenom/Visibilite)").arg(u)), QStringLiteral("-1"));
    EXPECT_EQ(XPath(QStringLiteral("string(%1/ListeColonnes/ColUtilisateurNom/Rang)").arg(u)), QStringLiteral("3"));
    // No base is loaded and the file held no family column, so the fixed columns are the whole
    // count.
    EXPECT_EQ(XPath(QStringLiteral("count(%1/ListeColonnes/*)").arg(u)), QString::number(TraitsEnum<TypeColonneUtilisateurs>::Nombre))
        << "an element for every column, even without a child";
    // Both sorted columns are written, in the order of their levels, although a reading takes up
    // only the first.
    EXPECT_EQ(XPath(QStringLiteral("count(%1/ColonneTri)").arg(u)), QStringLiteral("2"));
    EXPECT_EQ(XPath(QStringLiteral("string(%1/ColonneTri[2])").arg(u)), QStringLiteral("ColUtilisateurEmail"));
    EXPECT_EQ(XPath(QStringLiteral("string(%1/FamilleAvecCumul)").arg(u)), QStringLiteral("-1"));
    EXPECT_EQ(XPath(QStringLiteral("string(%1/IdentFamilleUtiCumul)").arg(u)), QStringLiteral("0"));
    const QString sa = QStringLiteral("/ROOT/ParamsAffListeSauvergardes");
    // One column was touched, yet all the columns of this list have their element, as in the users
    // list.
    EXPECT_EQ(XPath(QStringLiteral("count(%1/ListeColonnes/*)").arg(sa)), QStringLiteral("37"));
    EXPECT_EQ(XPath(QStringLiteral("string(%1/ListeColonnes/ColSA_Date/Largeur)").arg(sa)), QStringLiteral("150"));
    EXPECT_EQ(XPath(QStringLiteral("count(%1/ColonneTri)").arg(sa)), QStringLiteral("0"));

    // read back at another resolution: only the first sorted column
    FPersistance = nullptr;
    // The saved 150 at 144 dpi must come back as 100 at 96 dpi in both lists, which shows that the
    // DPI element is used and not just the raw width.
    Resolution = 96;
    auto relue = Gestion();
    relue->ChargerSiNecessaire();
    IPersistanceColonnes* r = relue->PersistanceListe(QLatin1String(CleListeUtilisateurs));
    EXPECT_EQ(Largeur(r, Nom, 96), 100);
    int32_t niveau = 0;
    bool connu = false;
    int8_t sens = 0;
    EXPECT_TRUE(r->GetTri(Nom, niveau, connu, sens));
    EXPECT_FALSE(r->GetTri(QStringLiteral("ColUtilisateurEmail"), niveau, connu, sens));
    EXPECT_EQ(Largeur(relue->PersistanceListe(QLatin1String(CleListeSauvegardesEtArchives)), QStringLiteral("ColSA_Date"), 96), 100);
    EXPECT_TRUE(relue->ParametresListe()->FamilleAvecCumul);
}

TEST_F(ParametresAffichage, ColonnesDeFamilles)
{
    TBaseUTIEssai base;
    TypeFamilleBU f{};
    f.GUID = TGUID::Creer();
    f.Nom = QStringLiteral("Services");
    f.GenresFamilles = {TypeGenreFamilleBU::GFBU_Utilisateur};
    const uint32_t numero = base->XiFamilleBU()->CreerAvecControle(f);
    // Columns are named after the identifier, not the article number, since the number belongs to
    // the loaded base and may change when it is reloaded.
    const uint32_t ident = base->XiFamilleBU()->IdentDeNumero(numero);
    ASSERT_NE(ident, 0u);
    // An identifier that this test gives to no family: it stands for a family deleted since the
    // file was written.
    const uint32_t disparue = ident + 1000;
    const QString famille = QStringLiteral("ColUtilisateurFamille%1").arg(ident);
    // Three family names are tried: a known family, one that is gone, and a known identifier
    // followed by a stray character. The sorted column uses the spelling with a slash, which must
    // lead to the same column as the one without.
    Ecrire(QStringLiteral("<ParamsAffListeUtilisateurs><DPI>96</DPI><ColonneTri>ColUtilisateurFamille/%1</ColonneTri><ListeColonnes>"
                          "<ColUtilisateurFamille%1><Largeur>80</Largeur></ColUtilisateurFamille%1>"
                          "<ColUtilisateurFamille%2><Largeur>90</Largeur></ColUtilisateurFamille%2>"
                          "<ColUtilisateurFamille%1_/></ListeColonnes></ParamsAffListeUtilisateurs>")
               .arg(ident)
               .arg(disparue));
    auto g = Gestion(base.Base.get());
    g->ChargerSiNecessaire();
    IPersistanceColonnes* p = g->PersistanceListe(QLatin1String(CleListeUtilisateurs));
    EXPECT_EQ(Largeur(p, CleColonneFamille(int32_t(ident)), 96), 80);
    int32_t niveau = 0;
    bool connu = false;
    int8_t sens = 0;
    EXPECT_TRUE(p->GetTri(CleColonneFamille(int32_t(ident)), niveau, connu, sens)) << "sorted by the form with a slash";
    EXPECT_FALSE(p->GetTri(QStringLiteral("ColUtilisateurIdentifiantConnexion"), niveau, connu, sens));
    // With a base loaded, a column whose family cannot be found is not taken into memory, so the
    // next save has nothing to write for it.
    EXPECT_FALSE(p->ColonneExiste(CleColonneFamille(int32_t(disparue))));
    g->Enregistrer();
    const QString l = QStringLiteral("/ROOT/ParamsAffListeUtilisateurs/ListeColonnes");
    EXPECT_EQ(XPath(QStringLiteral("string(%1/%2/Largeur)").arg(l, famille)), QStringLiteral("80"));
    EXPECT_EQ(XPath(QStringLiteral("count(%1/ColUtilisateurFamille%2)").arg(l).arg(disparue)), QStringLiteral("0"))
        << "the family that went is dropped by an entity that knows the families";
    // The slash is accepted in reading only: the save writes the name in the same form as the
    // column's element.
    EXPECT_EQ(XPath(QStringLiteral("string(/ROOT/ParamsAffListeUtilisateurs/ColonneTri)")), famille);
}

// The data server's entity has no families: its write keeps the controller's family columns and
// the sorted family column, and its own changes to the fixed columns.
TEST_F(ParametresAffichage, EntiteSansFamillesGardeCellesDeLAutre)
{
    // The identifier 7 appears in a column, in the sort and in both family settings. Without a
    // base none of it can be checked, and each must survive the save below.
    Ecrire(QStringLiteral("<ParamsAffListeUtilisateurs><DPI>96</DPI><ColonneTri>ColUtilisateurFamille7</ColonneTri><ListeColonnes>"
                          "<ColUtilisateurNom><Largeur>120</Largeur></ColUtilisateurNom>"
                          "<ColUtilisateurFamille7><Rang>4</Rang><Largeur>80</Largeur></ColUtilisateurFamille7></ListeColonnes>"
                          "<IdentFamilleUtiCumul>7</IdentFamilleUtiCumul><IdentFamilleUtiCourante>7</IdentFamilleUtiCourante>"
                          "<FamilleAvecCumul>-1</FamilleAvecCumul></ParamsAffListeUtilisateurs>"));
    auto g = Gestion();
    g->ChargerSiNecessaire();
    // The file and the screen are both at 96 dpi, so 130 is expected in the file as it is. The
    // change proves that the element was really rewritten and not simply left alone.
    g->PersistanceListe(QLatin1String(CleListeUtilisateurs))->SetTailleEnPX(Nom, 130);
    g->Enregistrer();
    const QString u = QStringLiteral("/ROOT/ParamsAffListeUtilisateurs");
    EXPECT_EQ(XPath(QStringLiteral("string(%1/ListeColonnes/ColUtilisateurNom/Largeur)").arg(u)), QStringLiteral("130"));
    // The opposite of the previous test: an unknown family is dropped when a base is there to say
    // so, and kept when there is none.
    EXPECT_EQ(XPath(QStringLiteral("string(%1/ListeColonnes/ColUtilisateurFamille7/Largeur)").arg(u)), QStringLiteral("80"));
    EXPECT_EQ(XPath(QStringLiteral("string(%1/ListeColonnes/ColUtilisateurFamille7/Rang)").arg(u)), QStringLiteral("4"));
    EXPECT_EQ(XPath(QStringLiteral("string(%1/ColonneTri)").arg(u)), QStringLiteral("ColUtilisateurFamille7"));
    EXPECT_EQ(XPath(QStringLiteral("string(%1/IdentFamilleUtiCumul)").arg(u)), QStringLiteral("7"));
    EXPECT_EQ(XPath(QStringLiteral("string(%1/FamilleAvecCumul)").arg(u)), QStringLiteral("-1"));
}

TEST_F(ParametresAffichage, SansFichierNiLectureNiEcriture)
{
    const RefPtr<IGestionBaseUtilisateurs> base(NewObject<TGestionBaseEssai>(nullptr));
    // Built by hand, since Gestion() would supply a persistence object. With nil there, reading
    // leaves Charge() false and saving returns without creating a file.
    std::unique_ptr<TGestionASParametresAffichage, FreeObjectDeleter> g(NewObject<TGestionASParametresAffichage>(nullptr, base.Get(), nullptr));
    g->ChargerSiNecessaire();
    EXPECT_FALSE(g->Charge());
    g->Enregistrer();
    EXPECT_FALSE(QFile::exists(FFichier));
}

} // namespace

// A list declared by its page is kept in the same file under its own element: read at once when the
// file was read before the declaration, written with the others, read back by the next session.
TEST_F(ParametresAffichage, ADeclaredListIsKeptBesideTheOthers)
{
    Ecrire(QStringLiteral("<ParamsAffJournal VERSION=\"1\"><DPI>96</DPI><ListeColonnes><Date><Largeur>140</Largeur></Date>"
                          "<Inconnue><Largeur>9</Largeur></Inconnue></ListeColonnes></ParamsAffJournal>"));
    // The declaration is what defines the list: its names decide which elements are read, so
    // "Inconnue" in the file is ignored.
    const QList<QPair<QString, int32_t>> colonnes{{QStringLiteral("Date"), 120}, {QStringLiteral("Message"), 500}};
    auto g = Gestion();
    g->ChargerSiNecessaire();
    // The file has already been read, so the declaration must read the list itself; nothing else
    // would do it before the width is asked for.
    g->DeclarerListe(QStringLiteral("ParamsAffJournal"), QStringLiteral("Journal"), colonnes);
    IPersistanceColonnes* p = g->PersistanceListe(QStringLiteral("Journal"));
    int64_t largeur = 0;
    ASSERT_TRUE(p->GetTailleEnPX(QStringLiteral("Date"), largeur, 96));
    // 140 comes from the file; 120 would mean that the declared default was used instead.
    EXPECT_EQ(largeur, 140);
    EXPECT_FALSE(p->ColonneExiste(QStringLiteral("Inconnue")));
    p->SetTailleEnPX(QStringLiteral("Message"), 333);
    g->Enregistrer();
    EXPECT_EQ(XPath(QStringLiteral("string(/ROOT/ParamsAffJournal/ListeColonnes/Message/Largeur)")), QStringLiteral("333"));
    EXPECT_EQ(XPath(QStringLiteral("string(/ROOT/ParamsAffJournal/ListeColonnes/Date/Largeur)")), QStringLiteral("140"));
    EXPECT_EQ(XPath(QStringLiteral("count(/ROOT/ParamsAffListeUtilisateurs)")), QStringLiteral("1")) << "the other lists stay";

    // the next session declares before reading
    FPersistance = nullptr;
    auto relue = Gestion();
    // The reverse order: the list is declared first and is then read by ChargerSiNecessaire with
    // the others.
    relue->DeclarerListe(QStringLiteral("ParamsAffJournal"), QStringLiteral("Journal"), colonnes);
    relue->ChargerSiNecessaire();
    ASSERT_TRUE(relue->PersistanceListe(QStringLiteral("Journal"))->GetTailleEnPX(QStringLiteral("Message"), largeur, 96));
    EXPECT_EQ(largeur, 333);
}

// A file that holds an element twice (edited by hand, or merged): what is saved is what the next
// opening reads, and the file keeps one element of each name.
TEST_F(ParametresAffichage, ElementEnDoubleRemplaceEntier)
{
    const QString ancien = QStringLiteral("<DPI>96</DPI><ListeColonnes>") + Colonne(Nom, QStringLiteral("<Largeur>150</Largeur>")) +
                           QStringLiteral("</ListeColonnes>");
    const QString utilisateurs = QStringLiteral("<ParamsAffListeUtilisateurs VERSION=\"1\">") + ancien +
                                 QStringLiteral("</ParamsAffListeUtilisateurs>");
    const QString sauvegardes = QStringLiteral("<ParamsAffListeSauvergardes VERSION=\"1\">") +
                                QStringLiteral("<DPI>96</DPI><ListeColonnes><ColSA_Date><Largeur>150</Largeur></ColSA_Date></ListeColonnes>") +
                                QStringLiteral("</ParamsAffListeSauvergardes>");
    // The copies alternate, so the two elements of one name are not neighbours and removing only
    // an adjacent one would not be enough.
    Ecrire(utilisateurs + sauvegardes + utilisateurs + sauvegardes);
    {
        auto g = Gestion();
        g->ChargerSiNecessaire();
        // The new widths differ from the 150 held by every old copy, so a reading that fell on a
        // leftover copy would be noticed.
        g->PersistanceListe(QLatin1String(CleListeUtilisateurs))->SetTailleEnPX(Nom, 111);
        g->PersistanceListe(QLatin1String(CleListeSauvegardesEtArchives))->SetTailleEnPX(QStringLiteral("ColSA_Date"), 122);
        g->Enregistrer();
    }
    // The first settings object is gone with its block; with this reset, what follows is read from
    // the saved file and not from memory.
    FPersistance = nullptr;
    auto g = Gestion();
    g->ChargerSiNecessaire();
    EXPECT_EQ(Largeur(g->PersistanceListe(QLatin1String(CleListeUtilisateurs)), Nom, 96), 111);
    EXPECT_EQ(Largeur(g->PersistanceListe(QLatin1String(CleListeSauvegardesEtArchives)), QStringLiteral("ColSA_Date"), 96), 122);
    // The widths alone could be right with a stale copy still lying behind the new one, hence the
    // count of elements.
    EXPECT_EQ(XPath(QStringLiteral("count(/ROOT/ParamsAffListeUtilisateurs)")), QStringLiteral("1"));
    EXPECT_EQ(XPath(QStringLiteral("count(/ROOT/ParamsAffListeSauvergardes)")), QStringLiteral("1"));
}
