/*
 * Imports a telephone as a composite field whose number and "Indic" part are separate sub-fields
 * reduced to digits. Each sub-field cleans its own text in SetFrom; GetValeur then assembles the
 * filled parts into a TypeTelephone, and the comparison methods tell whether a stored one differs.
 * The mobile variant passes the assembled value through a correction based on a default code, and
 * can report that correction to the import's error handler once the sub-fields are filled.
 */
#include "baseutilisateurs/import/ChampsImportTelephone.h"
#include "core/Format.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SImportCaracteresNonNumeriques, "Les caractères non numériques de la valeur \"%s\" seront supprimés.");
VW_RESOURCESTRING(SImportIncoherenceIndicatif,
                  "Incohérence de l'indicatif importé \"%s\" avec le numéro de portable. L'indicatif \"%s\" sera importé à la place");
VW_RESOURCESTRING(SViewTelephoneNumero, "Numéro");
VW_RESOURCESTRING(SViewTelephoneIndicatif, "Indicatif");
VW_RESOURCESTRING(SViewTelephoneComplet, "Numéro complet");

namespace {

// Compares with ASCII digits only, so digits of other scripts count as incorrect characters.
bool EstChiffreOuPlus(QChar C)
{
    return (C >= u'0' && C <= u'9') || C == u'+';
}

} // namespace

void TChampImportNumeroTelephone::SetFrom(QString& AVal, TOptionsFormatImportExport* AFormat, bool AAutoCorrection)
{
    // Other formats go to the base class untouched; a null format is treated as text.
    if (AFormat && AFormat->TypeFormat() != TypeFormatImportExport::ieFormatString) {
        inherited::SetFrom(AVal, AFormat, AAutoCorrection);
        return;
    }
    // Stored before the check, so a refused text stays in the field as received.
    FVal = AVal;
    // Blanks and dots are incorrect too: "06 12" throws without auto-correction and becomes "0612"
    // with it. An empty text is correct and goes on to the base class.
    const bool incorrect = !std::all_of(FVal.cbegin(), FVal.cend(), EstChiffreOuPlus);
    QString v;
    v.reserve(FVal.size());
    if (incorrect) {
        if (!AAutoCorrection)
            throw EExceptionImportExportCaractereIncorrect(TypeSolutionErreurImportation::SEI_Modification, AVal,
                                                           Format(LoadResString(SImportCaracteresNonNumeriques), AVal));
        for (QChar c : FVal)
            if (c >= u'0' && c <= u'9') v.append(c);
    } else {
        // A "+" is dropped without any report: "+33" gives "33".
        for (QChar c : FVal)
            if (c != u'+') v.append(c);
    }
    // The length limit therefore applies to the digits alone: "+1234" fits in 4 characters.
    inherited::SetFrom(v, AFormat, AAutoCorrection);
}

TChampImportTelephone::TChampImportTelephone(const QString& ARacine, bool ANumeroSeul)
    : inherited(ARacine, false), FSuffixe(ARacine),
      FNumero(new TChampImportNumeroTelephone(QStringLiteral("Numero") + ARacine, false, NombreMaxChiffresNumero))
{
    AddSousChamp(FNumero);
    // FIndicatif is not created in this case, hence the tests on it in the methods below.
    if (ANumeroSeul) return;
    FIndicatif = new TChampImportNumeroTelephone(QStringLiteral("Indic") + ARacine, false, 4);
    AddSousChamp(FIndicatif);
}

void TChampImportTelephone::InitialiserValeur()
{
    inherited::InitialiserValeur();
    for (TChampImportExport* f : FSousChamps) f->InitialiserValeur();
}

bool TChampImportTelephone::ValeurEstRenseignee()
{
    // One part is enough: a code without a number counts as filled.
    return FNumero->ValeurEstRenseignee() || (FIndicatif && FIndicatif->ValeurEstRenseignee());
}

QString TChampImportTelephone::StrValeur() const
{
    return TypeTelephone::NumeroTelephoneFormatePourSMS(FIndicatif ? FIndicatif->Val() : QString(), FNumero->Val());
}

TypeTelephone TChampImportTelephone::GetValeur()
{
    TypeTelephone t;
    // A part that was not filled in is not set, so it keeps the initial value of TypeTelephone.
    if (FNumero->ValeurEstRenseignee()) t.SetNumero(FNumero->Val());
    if (FIndicatif && FIndicatif->ValeurEstRenseignee()) t.SetIndicatif(FIndicatif->Val());
    return t;
}

bool TChampImportTelephone::NumeroEstDifferentDe(const TypeTelephone& AOriginal) const
{
    // An empty import is not a difference, so it gives no reason to overwrite a stored number.
    return FNumero->ValeurEstRenseignee() && FNumero->Val() != AOriginal.GetNumero();
}

bool TChampImportTelephone::IndicatifEstDifferentDe(const TypeTelephone& AOriginal)
{
    return FIndicatif && FIndicatif->ValeurEstRenseignee() && FIndicatif->Val() != AOriginal.GetIndicatif();
}

TListeViewImportExportChamps TChampImportTelephone::RemplacerRacineListeViewChamps(const QString& ARacine,
                                                                                   const TListeViewImportExportChamps& ATableau)
{
    // The first two prefixes are those the constructor puts before the root to name the
    // sub-fields; "Complet" has no sub-field.
    static const std::vector<TypeViewImportExportPRS> parties = {
        {QStringLiteral("Numero"), &SViewTelephoneNumero, 12},
        {QStringLiteral("Indic"), &SViewTelephoneIndicatif, 4},
        {QStringLiteral("Complet"), &SViewTelephoneComplet, 16},
    };
    return InsererChampsPRSApres(ATableau, ARacine, parties, ARacine);
}

TChampImportTelephonePortable::TChampImportTelephonePortable(const QString& ARacine, const QString& AIndicParDefaut)
    : inherited(ARacine, false), FIndicatifParDefaut(AIndicParDefaut)
{
}

TypeTelephone TChampImportTelephonePortable::GetValeur()
{
    return TypeTelephone::CorrigerIndicatifPortable(inherited::GetValeur(), FIndicatifParDefaut);
}

bool TChampImportTelephonePortable::IndicatifEstDifferentDe(const TypeTelephone& AOriginal)
{
    // Compares the corrected code, and unlike the base class does so even when none was imported.
    return GetValeur().GetIndicatif() != AOriginal.GetIndicatif();
}

void TChampImportTelephonePortable::VerifierIndicatifPortable(int32_t ANumeroLigne, const TCorrespondanceImport* ACorresp,
                                                              const TypeHandlerImportExport& AHandlerErreur)
{
    if (!AHandlerErreur) return;
    const TypeTelephone t = GetValeur();
    // Reports only if the correction changed the imported code and the import maps that sub-field;
    // a code supplied for an unmapped column stays silent.
    if (t.GetIndicatif() == FIndicatif->Val() || !ACorresp || !ACorresp->ConcerneChamp(FIndicatif)) return;
    const EExceptionImportStatut e(TypeSolutionErreurImportation::SEI_Modification, QString(),
                                   Format(LoadResString(SImportIncoherenceIndicatif), FIndicatif->Val(), t.GetIndicatif()));
    // The exception is passed, not thrown, so the import goes on; it is a local object, valid only
    // during this call.
    AHandlerErreur(CodesImportExport::ExceptionChamp, FIndicatif, &e, ANumeroLigne - 1, {});
}
