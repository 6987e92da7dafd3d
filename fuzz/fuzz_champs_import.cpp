// Arbitrary cell texts given to every field kind of the imports, with and without
// auto-correction. The first byte picks the options (auto-correction, the format kind, the list
// separator, UTF-8 or UTF-16); the rest is the text. A field may refuse a value only by an import
// error, and what it keeps must stay within its limits.
#include "baseutilisateurs/import/ChampsImportMotDePasseFamilles.h"
#include "baseutilisateurs/import/ChampsImportStandard.h"
#include "baseutilisateurs/import/ChampsImportTelephone.h"
#include <QCoreApplication>
#include <QHash>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

// Stands in for a real family field. Creation only splits the item and adds up the lengths of its
// two parts, so CreerEtAssocierFamilles can run here without making any family.
class TFamilleFuzz : public TChampImportFamille
{
    VW_CLASS(TFamilleFuzz, TChampImportFamille)
public:
    using inherited::inherited;
    void CreerEtAssocierUneFamille(const QString& AItem, int32_t) override
    {
        QString famille, sousFamille;
        DecouperItem(AItem, famille, sousFamille);
        FTaille += famille.size() + sousFamille.size();
    }
    qsizetype FTaille = 0;
};

// False when the value was refused (what the dry run shows); the field's value is then unchecked.
template <typename F>
bool Essayer(F&& ASetFrom)
{
    // Only the import error counts as a refusal. Any other exception passes through to the
    // fuzzer's entry point, which does not catch it, so it ends the run as a failure.
    try {
        ASetFrom();
        return true;
    } catch (const EExceptionImportExport&) {
        return false;
    }
}

// Traps instead of using assert, so the checks also hold in builds that define NDEBUG.
void Verifier(bool ACondition)
{
    if (!ACondition) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize)
{
    // QCoreApplication keeps references to argc and argv for its whole life and may exist only
    // once, so all four are static and made on the first input.
    static int argc = 1;
    static char nom[] = "fuzz";
    static char* argv[] = {nom, nullptr};
    static QCoreApplication app(argc, argv);
    if (ASize < 1) return 0;
    const uint8_t choix = AData[0];
    const char* octets = reinterpret_cast<const char*>(AData + 1);
    const qsizetype n = qsizetype(ASize - 1);
    // The UTF-16 branch takes whole units and drops an odd last byte: 5 bytes of text give 2
    // characters. It copies units as they are, so unpaired surrogates reach the fields, while
    // fromUtf8 replaces invalid sequences.
    const QString texte = (choix & 0x10) ? QString(reinterpret_cast<const QChar*>(octets), n / 2)
                                         : QString::fromUtf8(octets, n);
    const bool autoCorrection = choix & 1;

    TOptionsFormatImportExport format;
    // The shift keeps all the higher bits, so the other options also weigh on the format kind.
    // With 0x31, auto-correction is on, 24 % 3 picks kind 0, the separator is a comma and the text
    // is UTF-16.
    format.SetTypeFormat(static_cast<TypeFormatImportExport>((choix >> 1) % 3));
    format.SetSeparateurListe((choix & 0x08) ? u';' : u',');

    // The bounds 0 and 120 here, like the 20 of the next field and the 12 of the phone number, are
    // repeated in the checks below and must change with them.
    TChampImportInteger entier(QStringLiteral("Age"), (choix & 0x20) != 0, 0, 120, 18);
    TChampImportString chaine(QStringLiteral("Nom"), (choix & 0x20) != 0, 20, 2);
    TChampImportListe liste(QStringLiteral("Tel"), false, 10);
    TFamilleFuzz famille(QStringLiteral("Familles"), false, 8, 8);
    TChampImportNumeroTelephone numero(QStringLiteral("NumeroFixe"), false, 12);
    TChampImportTelephone fixe(QStringLiteral("Fixe"), false);
    TChampImportTelephonePortable portable(QStringLiteral("Port"), QStringLiteral("33"));
    TChampImportMotDePasseMD motDePasse(QStringLiteral("MotDePasse"), false);
    motDePasse.SetOptions(8, {TypeOptionGenerationMotDePasse::OGMDP_AvecAuMoinsUnChiffre,
                              TypeOptionGenerationMotDePasse::OGMDP_AvecMelangeMinusculeMajuscule});
    motDePasse.AjouterMotInterdit(QStringLiteral("dupont"));
    TChampImportFamillesUTI famillesUti(QStringLiteral("FamillesUTI"), false, TypeGenreFamilleBU::GFBU_Utilisateur);

    // The phone fields are entered through their parts, so number and country code each receive
    // the whole text. The composite objects are then read as a whole at the end.
    TChampImport* champs[] = {&entier, &chaine, &liste, &famille, &numero, portable.Numero(), portable.Indicatif(),
                              fixe.Numero(), fixe.Indicatif(), &motDePasse, &famillesUti};
    QHash<const TChampImport*, bool> acceptes;
    for (TChampImport* c : champs) {
        c->InitialiserValeur();
        // Each field gets its own copy, so whatever SetFrom does to its text, the next field
        // starts from the same input.
        QString t = texte;
        acceptes[c] = Essayer([&] { c->SetFrom(t, &format, autoCorrection); });
        (void)c->StrValeur();
        (void)c->ValeurEstRenseignee();
    }
    // The limits are checked for this format kind only. With the others, the fields are just run
    // to see that nothing fails.
    if (format.TypeFormat() == TypeFormatImportExport::ieFormatString) {
        if (acceptes[&entier]) Verifier(entier.Val() >= 0 && entier.Val() <= 120);
        if (acceptes[&chaine]) Verifier(chaine.Val().size() <= 20);
        for (TChampImportNumeroTelephone* p : {&numero, portable.Numero(), portable.Indicatif(), fixe.Numero(), fixe.Indicatif()}) {
            if (!acceptes[p]) continue;
            // Compares with ASCII digits and not QChar::isDigit, which would let digits of other
            // scripts through.
            for (QChar ch : p->Val()) Verifier(ch >= u'0' && ch <= u'9');
            Verifier(p->Val().size() <= (p == portable.Indicatif() || p == fixe.Indicatif() ? 4 : 12));
        }
        // with auto-correction, every kind accepts every text
        if (autoCorrection)
            for (TChampImport* c : {static_cast<TChampImport*>(&numero), static_cast<TChampImport*>(&motDePasse)}) Verifier(acceptes[c]);
    }
    famille.CreerEtAssocierFamilles(1);
    famillesUti.CreerEtAssocierFamilles(1);   // no base: nothing is made
    // Runs for every format kind and even after a refusal, so the assembled number has to respect
    // its limit whatever the parts kept.
    const TypeTelephone t = portable.GetValeur();
    Verifier(t.GetNumero().size() <= NombreMaxChiffresNumero);
    (void)portable.IndicatifEstDifferentDe(TypeTelephone::Create(QStringLiteral("262"), texte));
    (void)fixe.EstDifferentDe(t);
    (void)portable.StrValeur();
    (void)fixe.StrValeur();
    (void)motDePasse.ValiderMotDePasse();
    return 0;
}
