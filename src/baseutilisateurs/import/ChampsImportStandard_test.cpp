/*
 * Feeds texts to the integer, string, list and family fields and checks what each leaves behind.
 * Appliquer resets a field, gives it one text and gathers the value, the filled flag and any
 * status exception into a TResultatChamp, which the tests compare with what they expect. Fields
 * are reused from one text to the next: the value starts afresh, but settings made on a field stay
 * in force for the calls below them. Some checks also read the field itself after Appliquer
 * returns, so their order matters.
 */
#include "baseutilisateurs/import/ChampsImportStandard.h"
#include <gtest/gtest.h>
#include <optional>

namespace {

// State of a field after one text. It is filled in even when SetFrom threw, because what a refused
// text leaves in the field is part of the expected behaviour.
struct TResultatChamp
{
    QString Valeur;             // StrValeur after the call
    bool Renseigne = false;
    QString Exception;          // class name, empty when none
    QString Message;
    // Without a value when nothing was thrown, so that SEI_OK is not mistaken for "no exception".
    std::optional<TypeSolutionErreurImportation> Solution;
    QString ValeurException;
};

// The separator defaults to ';' here, while a list field starts with ','. Only
// EExceptionImportStatut and its descendants are caught; another exception type makes the test
// fail.
TResultatChamp Appliquer(TChampImport& AChamp, const QString& ATexte, bool AAuto, QChar ASeparateur = u';')
{
    TOptionsFormatImportExport options;
    options.SetSeparateurListe(ASeparateur);
    AChamp.InitialiserValeur();
    TResultatChamp r;
    // SetFrom takes a non-const reference, so it gets a copy and the caller's text stays intact.
    QString t = ATexte;
    try {
        AChamp.SetFrom(t, &options, AAuto);
    } catch (const EExceptionImportStatut& e) {
        r.Exception = QString::fromLatin1(e.ClassName());
        r.Message = e.Message();
        r.Solution = e.Solution();
        r.ValeurException = e.Valeur();
    }
    // Read after the try block, hence also after a refusal: "12a" in an integer field gives "0"
    // here along with its exception.
    r.Valeur = AChamp.StrValeur();
    r.Renseigne = AChamp.ValeurEstRenseignee();
    return r;
}

// Concrete family field that creates nothing: it records each requested association as
// "sub-field:item:resource", so that the tests can compare the calls and their order.
class TFamillesEssai : public TChampImportFamille
{
    VW_CLASS(TFamillesEssai, TChampImportFamille)
public:
    using inherited::inherited;
    void CreerEtAssocierUneFamille(const QString& AItem, int32_t ARessource) override
    {
        // The first part is empty when the item belongs to the field itself and not to one of its
        // sub-fields, as in ":Grec:9".
        Appels << QStringLiteral("%1:%2:%3").arg(FNomSousChamp, AItem).arg(ARessource);
    }
    QStringList Appels;
};

} // namespace

TEST(ChampsImportStandard, Entiers)
{
    TChampImportInteger libre(QStringLiteral("Age"), false);
    TChampImportInteger borne(QStringLiteral("Note"), false, 1, 10, 5);
    // The largest int32_t stands for no upper bound, so the message for "0" mentions only the
    // lower one.
    TChampImportInteger minimum(QStringLiteral("Rang"), false, 1, std::numeric_limits<int32_t>::max(), 1);
    TChampImportInteger requis(QStringLiteral("Numéro"), true);
    struct Cas { TChampImportInteger* champ; const char* texte; bool autoCorr; const char* valeur; bool renseigne; const char* exception; const char* message; };
    // A refused text still counts as filled, while an empty or blank one does not. A value out of
    // bounds becomes the default, not the nearest bound: 11 in 1..10 gives 5. A number too large
    // for int32_t is reported as a format error, not as out of bounds. An empty required field
    // throws even with auto-correction.
    const Cas cas[] = {
        {&libre, " 12 ", false, "12", true, "", ""},
        {&libre, "-7", false, "-7", true, "", ""},
        {&libre, "12a", false, "0", true, "EExceptionImportExportFormatEntier", "La valeur \"12a\" n'est pas un nombre entier valide."},
        {&libre, "12a", true, "0", true, "", ""},
        {&libre, "99999999999", false, "0", true, "EExceptionImportExportFormatEntier", "La valeur \"99999999999\" n'est pas un nombre entier valide."},
        {&libre, "", false, "0", false, "", ""},
        {&libre, "  ", false, "0", false, "", ""},
        {&borne, "0", false, "5", true, "EExceptionImportExportHorsBornes",
         "La valeur \"0\" est hors bornes.\r\nElle doit être supérieure ou égale à 1 et inférieure ou égale à 10."},
        {&borne, "11", true, "5", true, "", ""},
        {&borne, "10", false, "10", true, "", ""},
        {&minimum, "0", false, "1", true, "EExceptionImportExportHorsBornes",
         "La valeur \"0\" est hors bornes.\r\nElle doit être supérieure ou égale à 1."},
        {&requis, "", true, "0", false, "EExceptionImportExportChaineObligatoireVide", "Le champ obligatoire \"Numéro\" est vide"},
    };
    for (const Cas& k : cas) {
        const TResultatChamp r = Appliquer(*k.champ, QString::fromUtf8(k.texte), k.autoCorr);
        const QString nom = k.champ->Nom() + QStringLiteral(" <") + QString::fromUtf8(k.texte) + u'>';
        EXPECT_EQ(r.Valeur, QString::fromUtf8(k.valeur)) << nom.toStdString();
        EXPECT_EQ(r.Renseigne, k.renseigne) << nom.toStdString();
        EXPECT_EQ(r.Exception, QString::fromUtf8(k.exception)) << nom.toStdString();
        EXPECT_EQ(r.Message, QString::fromUtf8(k.message)) << nom.toStdString();
    }
    // the value named by the format exception is the trimmed text
    EXPECT_EQ(Appliquer(libre, QStringLiteral(" 12a "), false).ValeurException, QStringLiteral("12a"));
    // a mandatory member of a group: empty refused without auto-correction only
    auto* groupe = TChampImportExport::CreateComposite<TChampImportExport>(QStringLiteral("G"), false,
                                                                          {new TChampImportInteger(QStringLiteral("Membre"), true)});
    // Deletes the group at the end of the test; membre is only borrowed from it and must not be
    // used later.
    std::unique_ptr<TChampImportExport> garde(groupe);
    auto* membre = static_cast<TChampImportInteger*>(groupe->GetSousChamp(QStringLiteral("Membre")));
    // The same empty text on requis, which stands outside a group, raises
    // EExceptionImportExportChaineObligatoireVide instead.
    EXPECT_EQ(Appliquer(*membre, QString(), false).Exception, QStringLiteral("EExceptionImportExportChaineVide"));
    EXPECT_EQ(Appliquer(*membre, QString(), false).Solution, TypeSolutionErreurImportation::SEI_ValeurDefaut);
    EXPECT_EQ(Appliquer(*membre, QString(), true).Exception, QString());
}

TEST(ChampsImportStandard, Chaines)
{
    TChampImportString libre(QStringLiteral("Nom"), false);
    TChampImportString court(QStringLiteral("Code"), false, 5);
    TChampImportString minimum(QStringLiteral("Clé"), false, -1, 3);
    TChampImportString requis(QStringLiteral("Login"), true);
    struct Cas { TChampImportString* champ; const char* texte; bool autoCorr; const char* valeur; const char* exception; const char* valeurException; };
    // Without auto-correction the field keeps the refused text as received, blanks included. With
    // it, a text over the maximum is cut ("abcdefgh" to "abcde"), but one under the minimum is
    // dropped for the default, here empty. Cutting "abcd   x" to 5 leaves "abcd ", which is why
    // trimming has to follow the cut.
    const Cas cas[] = {
        {&libre, " abc ", false, " abc ", "EExceptionImportExportTrim", " abc "},
        {&libre, " abc ", true, "abc", "", ""},
        {&court, "abcdefgh", true, "abcde", "", ""},
        {&court, "abcdefgh", false, "abcdefgh", "EExceptionImportExportChaineTropLongue", "abcdefgh"},
        {&court, "abcd   x", true, "abcd", "", ""},   // cut, then trimmed
        {&minimum, "ab", false, "ab", "EExceptionImportExportChaineTropCourte", "ab"},
        {&minimum, "ab", true, "", "", ""},
        {&minimum, "", false, "", "", ""},            // empty accepted: no minimum applies
        {&requis, "", true, "", "EExceptionImportExportChaineObligatoireVide", "Login"},
        {&requis, "   ", true, "", "", ""},           // not empty before trimming
    };
    for (const Cas& k : cas) {
        const TResultatChamp r = Appliquer(*k.champ, QString::fromUtf8(k.texte), k.autoCorr);
        const std::string nom = (k.champ->Nom() + QStringLiteral(" <") + QString::fromUtf8(k.texte) + u'>').toStdString();
        EXPECT_EQ(r.Valeur, QString::fromUtf8(k.valeur)) << nom;
        EXPECT_EQ(r.Exception, QString::fromUtf8(k.exception)) << nom;
        EXPECT_EQ(r.ValeurException, QString::fromUtf8(k.valeurException)) << nom;
    }
    EXPECT_EQ(Appliquer(court, QStringLiteral("abcdefgh"), false).Message,
              QStringLiteral("La valeur \"abcdefgh\" est trop longue (8 caractères pour 5 caractères maximum)"));
    // an empty text where empty is refused: the default with auto-correction, else the exception
    TChampImportString avecDefaut(QStringLiteral("Ville"), false);
    // Needed because a string field accepts an empty text unless told otherwise.
    avecDefaut.SetAccepterChaineVide(false);
    avecDefaut.SetValDefaut(QStringLiteral("Paris"));
    EXPECT_EQ(Appliquer(avecDefaut, QString(), true).Valeur, QStringLiteral("Paris"));
    EXPECT_EQ(Appliquer(avecDefaut, QString(), false).Exception, QStringLiteral("EExceptionImportExportChaineVide"));
    // an update replaces a stored value only when it changes (and, when asked, only a default)
    Appliquer(libre, QStringLiteral("Durand"), true);
    QString stocke = QStringLiteral("Dupont");
    // libre still holds "Durand" from the call above. "Dupont" is not the default, so asking to
    // replace only a default leaves it alone.
    EXPECT_FALSE(libre.LaValeurEstChangee(stocke, true));
    EXPECT_TRUE(libre.LaValeurEstChangee(stocke, false));
    EXPECT_EQ(stocke, QStringLiteral("Durand"));
    // The previous call copied "Durand" into stocke, so there is no longer any difference to
    // report.
    EXPECT_FALSE(libre.LaValeurEstChangee(stocke, false));
}

TEST(ChampsImportStandard, ListesEtFamilles)
{
    TChampImportListe liste(QStringLiteral("Matières"), false, 4);
    // By default a blank between two separators is an item of its own, hence three values.
    EXPECT_EQ(Appliquer(liste, QStringLiteral("a;;b"), false).Valeur, QStringLiteral("a;;b"));
    EXPECT_EQ(liste.NombreDeValeurs(), 3);
    // A separator inside quotes does not split: the list has two items, and StrValeur puts the
    // quotes back around the one that contains ';'.
    EXPECT_EQ(Appliquer(liste, QStringLiteral(" a ;\"b;c\""), false).Valeur, QStringLiteral("a;\"b;c\""));
    EXPECT_EQ(liste.GetValeur(1), QStringLiteral("b;c"));
    // Positions start at 0, so 2 is just past the end of this two-item list.
    EXPECT_EQ(liste.GetValeur(2), QString());
    EXPECT_EQ(Appliquer(liste, QString(), false).Renseigne, false);
    // every too-long item named in one exception; with auto-correction each is cut
    const TResultatChamp longs = Appliquer(liste, QStringLiteral("abcdef;ok;ghijkl"), false);
    EXPECT_EQ(longs.Message, QStringLiteral("La valeur \"abcdef\" est trop longue (6 caractères pour 4 caractères maximum)\r\n"
                                            "La valeur \"ghijkl\" est trop longue (6 caractères pour 4 caractères maximum)"));
    // The exception carries the whole list as its value, not just the items at fault.
    EXPECT_EQ(longs.ValeurException, QStringLiteral("abcdef;ok;ghijkl"));
    EXPECT_EQ(Appliquer(liste, QStringLiteral("abcdef;ok"), true).Valeur, QStringLiteral("abcd;ok"));
    liste.SetAvecBlancAutorise(false);
    // With blanks disallowed, the empty item is dropped without an exception.
    EXPECT_EQ(Appliquer(liste, QStringLiteral("a;;b"), false).Valeur, QStringLiteral("a;b"));
    liste.SetAutoriserVide(true);
    liste.SetAvecBlancAutorise(true);
    // The filled flag is true only if the list has an item, so an allowed empty text is stored as
    // an item, not as an empty list.
    EXPECT_TRUE(Appliquer(liste, QString(), false).Renseigne);

    QString famille, sousFamille;
    TChampImportFamille::DecouperItem(QStringLiteral(" < 3e A >  Latin "), famille, sousFamille);
    EXPECT_EQ(famille, QStringLiteral("3e A"));
    EXPECT_EQ(sousFamille, QStringLiteral("Latin"));
    // The same variables are reused on purpose: an item without "<" must clear the family left by
    // the previous call.
    TChampImportFamille::DecouperItem(QStringLiteral(" Latin "), famille, sousFamille);
    EXPECT_EQ(famille, QString());
    EXPECT_EQ(sousFamille, QStringLiteral("Latin"));

    TFamillesEssai familles(QStringLiteral("Familles"), false, 4, 8);   // items of 14 characters at most
    EXPECT_TRUE(familles.AutoriseAssociationMultiple());
    // The item is exactly 14 characters long, so it passes the check on the whole item and fails
    // on the family alone, 5 against 4.
    EXPECT_EQ(Appliquer(familles, QStringLiteral("<Clubs> Echecs"), false).Message,
              QStringLiteral("La valeur \"Clubs\" est trop longue (5 caractères pour 4 caractères maximum)"));
    // At 23 characters the whole item is already too long; that is the one message given, although
    // the family is too long as well.
    EXPECT_EQ(Appliquer(familles, QStringLiteral("<Clubs> Echecs et dames"), false).Message,
              QStringLiteral("La valeur \"<Clubs> Echecs et dames\" est trop longue (23 caractères pour 14 caractères maximum)"));
    // "<Classe> Latin" fits in 14 characters, then the family is cut to 4 and the item is rebuilt
    // without the blank after ">".
    EXPECT_EQ(Appliquer(familles, QStringLiteral("<Classe> Latin;Grec"), true).Valeur, QStringLiteral("<Clas>Latin;Grec"));
    familles.CreerEtAssocierFamilles(9);
    EXPECT_EQ(familles.Appels, QStringList({":<Clas>Latin:9", ":Grec:9"}));

    // a composite field's sub-fields start each line empty: a line whose sub-field has no value (a short line)
    // must not associate the previous line's families
    TFamillesEssai composite(QStringLiteral("Familles"), false, 10, 10);
    auto* clubs = new TChampImportListe(QStringLiteral("Clubs"), false, 10);
    composite.AddSousChamp(clubs);
    // Fills the sub-field directly; the composite field has no items of its own.
    Appliquer(*clubs, QStringLiteral("Echecs"), false);
    composite.CreerEtAssocierFamilles(1);
    EXPECT_EQ(composite.Appels, QStringList({"Clubs:Echecs:1"}));
    composite.InitialiserValeur();
    EXPECT_EQ(clubs->NombreDeValeurs(), 0);
    // Appels accumulates over the calls, so an unchanged list proves that nothing was associated
    // with resource 2.
    composite.CreerEtAssocierFamilles(2);
    EXPECT_EQ(composite.Appels, QStringList({"Clubs:Echecs:1"}));
}
