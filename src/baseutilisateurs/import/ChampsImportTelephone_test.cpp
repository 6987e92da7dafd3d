/*
 * Exercises the telephone import fields at three levels: the digits-only number field alone, the
 * composite that joins number and code, and the mobile kind inside a dry run. The number field
 * goes through Lire, which turns the outcome of SetFrom, a value or an exception, into a plain
 * record that a table of cases can compare. The composite is filled through its sub-fields, then
 * asked for its phone and for differences with another one. The dry run builds its table from the
 * view entries, drives a small import class through the simulation view and reads back what was
 * noted for a cell.
 */
#include "baseutilisateurs/import/ChampsImportTelephone.h"
#include "baseutilisateurs/import/ViewImportSimulation.h"
#include "core/Stream.h"
#include <gtest/gtest.h>

namespace {

using S = TypeSolutionErreurImportation;

// What SetFrom leaves in a number field, or the exception it raises.
struct TResultatNumero
{
    QString valeur;
    QString exception;   // class name, empty when none
    S solution = S::SEI_OK;
    QString message;
};

// Builds a fresh field per call, so nothing left by one case reaches the next. An import-status
// exception is recorded; another type escapes and fails the test. When SetFrom raises, the
// assignment to valeur is skipped, which is why the cases with an exception expect an empty value.
TResultatNumero Lire(const QString& ATexte, int32_t ALongueurMax, bool AAutoCorrection)
{
    TChampImportNumeroTelephone champ(QStringLiteral("NumeroPort"), false, ALongueurMax);
    TOptionsFormatImportExport format;
    TResultatNumero r;
    // SetFrom takes its text by non-const reference and so may change it; the copy keeps the
    // caller's text intact.
    QString texte = ATexte;
    try {
        champ.SetFrom(texte, &format, AAutoCorrection);
        r.valeur = champ.Val();
    } catch (const EExceptionImportStatut& e) {
        r.exception = QString::fromLatin1(e.ClassName());
        r.solution = e.Solution();
        r.message = e.Message();
    }
    return r;
}

} // namespace

TEST(ChampImportNumeroTelephone, SetFrom)
{
    struct Cas
    {
        const char* texte;
        int32_t longueurMax;
        // Passed on as AAutoCorrection; the underscore is there because auto is a C++ keyword.
        bool auto_;
        const char* valeur;
        const char* exception;
        const char* message;
    };
    // The same text is tried with and without correction. "+33 6 12 34 56 78" has 17 characters
    // for a maximum of 12, yet without correction the error is about its characters, not its
    // length; with correction its 11 digits fit. A "+" alone raises nothing: "+262" gives "262"
    // even uncorrected. Thirteen digits raise, or lose the last one when correction is on.
    const Cas cas[] = {
        {"+33 6 12 34 56 78", 12, false, "", "EExceptionImportExportCaractereIncorrect",
         "Les caractères non numériques de la valeur \"+33 6 12 34 56 78\" seront supprimés."},
        {"+33 6 12 34 56 78", 12, true, "33612345678", "", ""},
        {"+33612345678", 12, false, "33612345678", "", ""},
        {"+33612345678", 12, true, "33612345678", "", ""},
        {"06.12.34.56.78", 12, true, "0612345678", "", ""},
        {"1234567890123", 12, false, "", "EExceptionImportExportChaineTropLongue",
         "La valeur \"1234567890123\" est trop longue (13 caractères pour 12 caractères maximum)"},
        {"1234567890123", 12, true, "123456789012", "", ""},
        {"+262", 4, false, "262", "", ""},
        {"", 12, false, "", "", ""},
        {"٠٦١٢", 12, true, "", "", ""},   // digits of another script are no digits here
    };
    for (const Cas& c : cas) {
        const TResultatNumero r = Lire(QString::fromUtf8(c.texte), c.longueurMax, c.auto_);
        EXPECT_EQ(r.exception, QString::fromLatin1(c.exception)) << c.texte << " " << c.auto_;
        EXPECT_EQ(r.valeur, QString::fromUtf8(c.valeur)) << c.texte << " " << c.auto_;
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.texte << " " << c.auto_;
        // Without an exception the solution is just the default set in TResultatNumero, so it is
        // compared for the raising cases alone.
        if (!r.exception.isEmpty()) {
            EXPECT_EQ(r.solution, S::SEI_Modification) << c.texte;
        }
    }
}

TEST(ChampImportTelephone, ValeursEtComparaisons)
{
    TOptionsFormatImportExport format;
    // Resets the phone first, so a part given as "" is really absent and not left over from the
    // previous call. The test on Indicatif() lets the same helper fill a number-only phone, where
    // that pointer is null.
    const auto remplir = [&format](TChampImportTelephone& AChamp, const char* ANumero, const char* AIndicatif) {
        AChamp.InitialiserValeur();
        QString n = QString::fromLatin1(ANumero), i = QString::fromLatin1(AIndicatif);
        if (!n.isEmpty()) AChamp.Numero()->SetFrom(n, &format, true);
        if (!i.isEmpty() && AChamp.Indicatif()) AChamp.Indicatif()->SetFrom(i, &format, true);
    };

    // a fixed phone with only its code counts as filled in, with an empty number
    TChampImportTelephone fixe(QStringLiteral("Fixe"), false);
    // The sub-fields take their names from the root: "Fixe" gives "NumeroFixe" and "IndicFixe",
    // the same pattern as the "NumeroPort" and "IndicPort" entries of the view.
    EXPECT_EQ(fixe.Numero()->Nom(), QStringLiteral("NumeroFixe"));
    EXPECT_EQ(fixe.Indicatif()->Nom(), QStringLiteral("IndicFixe"));
    EXPECT_EQ(fixe.Numero()->PereComposite(), &fixe);
    remplir(fixe, "", "33");
    EXPECT_TRUE(fixe.ValeurEstRenseignee());
    EXPECT_EQ(fixe.GetValeur().GetNumero(), QString());
    EXPECT_EQ(fixe.GetValeur().GetIndicatif(), QStringLiteral("33"));
    remplir(fixe, "", "");
    EXPECT_FALSE(fixe.ValeurEstRenseignee());

    remplir(fixe, "0123456789", "33");
    // With a code, the text is "+", the code, then the number without its leading 0: 33 and
    // 0123456789 give +33123456789. Without a code the number is shown as it stands, as the
    // number-only phone below checks.
    EXPECT_EQ(fixe.StrValeur(), QStringLiteral("+33123456789"));
    // One equal phone, then one change of number and one of code, because either part is enough to
    // make the phones differ. Create takes the code first and the number second.
    EXPECT_FALSE(fixe.EstDifferentDe(TypeTelephone::Create(QStringLiteral("33"), QStringLiteral("0123456789"))));
    EXPECT_TRUE(fixe.EstDifferentDe(TypeTelephone::Create(QStringLiteral("33"), QStringLiteral("0123456780"))));
    EXPECT_TRUE(fixe.EstDifferentDe(TypeTelephone::Create(QStringLiteral("32"), QStringLiteral("0123456789"))));
    remplir(fixe, "0123456789", "");
    // an empty code is no change of code
    EXPECT_FALSE(fixe.IndicatifEstDifferentDe(TypeTelephone::Create(QStringLiteral("32"), QStringLiteral("0123456789"))));

    TChampImportTelephone seul(QStringLiteral("Fax"), true);
    EXPECT_EQ(seul.Indicatif(), nullptr);
    EXPECT_EQ(seul.GetListeSousChamps().size(), 1u);
    remplir(seul, "0123456789", "");
    EXPECT_EQ(seul.StrValeur(), QStringLiteral("0123456789"));

    // a mobile of Réunion written with the code of France gets its own code
    TChampImportTelephonePortable port(QStringLiteral("Port"), QStringLiteral("33"));
    remplir(port, "0692123456", "33");
    EXPECT_EQ(port.GetValeur().GetIndicatif(), QStringLiteral("262"));
    // The comparison uses the corrected code, not the typed one: the field was filled with 33, but
    // the number makes it 262, so a phone already under 262 is unchanged and one under 33 differs.
    EXPECT_FALSE(port.IndicatifEstDifferentDe(TypeTelephone::Create(QStringLiteral("262"), QStringLiteral("0692123456"))));
    EXPECT_TRUE(port.IndicatifEstDifferentDe(TypeTelephone::Create(QStringLiteral("33"), QStringLiteral("0692123456"))));
    // without a code, the default one
    remplir(port, "0612345678", "");
    EXPECT_EQ(port.GetValeur().GetIndicatif(), QStringLiteral("33"));
    // Unlike the base field, where an empty code is no change, the mobile kind compares its
    // default: 33 against an empty code is a difference.
    EXPECT_TRUE(port.IndicatifEstDifferentDe(TypeTelephone::Create(QString(), QStringLiteral("0612345678"))));
}

// Three entries go in right after the root, which stays, and the neighbours keep their order: 3
// entries become 6.
TEST(ChampImportTelephone, EntreesDeLaVue)
{
    const TListeViewImportExportChamps avant = {{QStringLiteral("Nom"), QStringLiteral("Nom"), 20},
                                                {QStringLiteral("Port"), QStringLiteral("Portable"), 16},
                                                {QStringLiteral("Email"), QStringLiteral("Email"), 40}};
    const TListeViewImportExportChamps apres = TChampImportTelephone::RemplacerRacineListeViewChamps(QStringLiteral("Port"), avant);
    // Stops the test on a wrong size, since the loop below runs to apres.size() and would read
    // past the six expected rows.
    ASSERT_EQ(apres.size(), 6u);
    const std::tuple<const char*, const char*, int32_t> attendu[] = {
        {"Nom", "Nom", 20}, {"Port", "Portable", 16}, {"NumeroPort", "Numéro", 12},
        {"IndicPort", "Indicatif", 4}, {"CompletPort", "Numéro complet", 16}, {"Email", "Email", 40}};
    for (size_t i = 0; i < apres.size(); ++i) {
        EXPECT_EQ(apres[i].NomRef, QString::fromUtf8(std::get<0>(attendu[i]))) << i;
        EXPECT_EQ(apres[i].NomAffichage, QString::fromUtf8(std::get<1>(attendu[i]))) << i;
        EXPECT_EQ(apres[i].TailleFixe, std::get<2>(attendu[i])) << i;
    }
}

namespace {

// An import with a mobile field that checks its code on every line, as the user import does.
class TImportPortableEssai : public TImport
{
    VW_CLASS(TImportPortableEssai, TImport)
public:
    using inherited::inherited;
    void DeclarerChamps() override
    {
        // Port stays a plain pointer so that ValiderTuple and the test can reach the sub-fields;
        // nothing in this class deletes it.
        Port = new TChampImportTelephonePortable(QStringLiteral("Port"), QStringLiteral("33"));
        AjouterChamp(Port);
    }
    void ValiderEtTransfererImport(const TypeHandlerImportExport&, TCorrespondanceImport*) override {}
    // Keeps the pointer without copying the correspondence, which must therefore live as long as
    // lines are being validated.
    void InitialiserImport(TCorrespondanceImport* ACorrespondance) override { FCorrespondance = ACorrespondance; }
    // Returns true even when a code was corrected: the report goes through the handler and the
    // line itself is not refused.
    bool ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport*, const TypeHandlerImportExport& AHandler) override
    {
        Port->VerifierIndicatifPortable(ANumeroLigne, FCorrespondance, AHandler);
        return true;
    }
    TChampImportTelephonePortable* Port = nullptr;

private:
    TCorrespondanceImport* FCorrespondance = nullptr;
};

} // namespace

// Simulates the same two lines twice, with the code column mapped and then not, to show that the
// correction is reported only where a code is really imported.
TEST(ChampImportTelephonePortable, IncoherenceDansLaSimulation)
{
    struct Cas
    {
        const char* nom;
        bool colonneIndicatif;
        S solution;
        const char* message;
    };
    const Cas cas[] = {
        {"colonne du code importée", true, S::SEI_Modification,
         "Incohérence de l'indicatif importé \"33\" avec le numéro de portable. L'indicatif \"262\" sera importé à la place"},
        {"colonne du code hors correspondance", false, S::SEI_OK, ""},
    };
    for (const Cas& c : cas) {
        std::unique_ptr<TViewImportExportTable, FreeObjectDeleter> table(NewObject<TViewImportExportTable>(
            nullptr, QStringLiteral("Users"), QStringLiteral("Utilisateurs"), &CreerImportExport<TImportPortableEssai>,
            TChampImportTelephone::RemplacerRacineListeViewChamps(QStringLiteral("Port"),
                                                                  {{QStringLiteral("Port"), QStringLiteral("Portable"), 16}}),
            std::vector<TypeViewImportExportChampCategorie>(), TypeContexteImportExport(), TImportExport::TypeServices()));
        // The cast holds because the factory given to the table just above creates this very
        // class.
        auto* import = static_cast<TImportPortableEssai*>(table->Table());
        std::unique_ptr<TViewImportSimulation, FreeObjectDeleter> vue(NewObject<TViewImportSimulation>(TypeSourceImport::tsiTexteAvecSeparateur));
        TProprietes general;
        // Without a heading line, both lines of the file are data, and the columns are known by
        // their position, "1" and "2".
        general.Affecter(QStringLiteral("AVECENTETE"), false);
        vue->LireOptions(general);
        TBytesStream flux(QByteArray("0692123456\t33\r\n0612345678\t33\r\n"));
        vue->SetFichier(&flux, QStringLiteral("portables.txt"));
        vue->SetViewTable(table.get());
        vue->InitSourceImport(true);
        std::unique_ptr<TCorrespondanceImport> correspondance;
        vue->ViewSource()->Source()->InitialiserCorrespondance(correspondance);
        correspondance->Associer(QStringLiteral("1"), import->Port->Numero());
        // A null field leaves the column in the file but ties it to nothing, so the check has no
        // imported code to report on.
        correspondance->Associer(QStringLiteral("2"), c.colonneIndicatif ? import->Port->Indicatif() : nullptr);
        vue->Simuler(import, correspondance.get());
        ASSERT_EQ(vue->GetNbLignes(), 2) << c.nom;
        QString valeur, message;
        S solution;
        vue->GetInfosChamp(QStringLiteral("2"), 1, valeur, solution, message);
        EXPECT_EQ(solution, c.solution) << c.nom;
        EXPECT_EQ(message, QString::fromUtf8(c.message)) << c.nom;
        // The cell keeps the file's own text, 33, even where 262 will be imported: the replacement
        // shows in the solution and the message, not in the value.
        EXPECT_EQ(valeur, QStringLiteral("33")) << c.nom;
        // a mobile of France keeps its code
        vue->GetInfosChamp(QStringLiteral("2"), 2, valeur, solution, message);
        EXPECT_EQ(solution, S::SEI_OK) << c.nom;
    }
}
