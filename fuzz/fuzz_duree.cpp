// Arbitrary text given to the readers of what a user types: durations in hours and minutes,
// decimal hours, hundredths and sequences, times of day and dates. The first byte picks the
// reader and its options; a duration read in hours and minutes must read back from its own text.
#include "core/Format.h"
#include "serialisation/datetime/DateFormat.h"
#include "serialisation/datetime/FormateurDuree.h"
#include "serialisation/datetime/SaisieHoraire.h"
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// The low two bits of the first byte pick one of four readers, and each reader takes its options
// from the higher bits of the same byte. Only HeuresEtMinutes checks its result; the others just
// have to return. HeuresEtMinutes and Nombres index this table with two bits, so it must keep four
// entries.
const QString SeparateursMilliers[] = {QString(), QStringLiteral(" "), QStringLiteral("\u202F"), QStringLiteral(".")};

void HeuresEtMinutes(const QString& ATexte, uint8_t AChoix)
{
    const QString uniteMinutes = (AChoix & 4) ? QStringLiteral("mn") : QString();
    const TFormateurDureeEnHeuresEtMinutes f(QStringLiteral("h"), uniteMinutes, SeparateursMilliers[(AChoix >> 3) & 3]);
    TypeDuree d = 0;
    // A true return means the text was refused, the reverse of the usual Try convention; on false,
    // d holds the duration.
    if (f.TryChaineEnDuree(ATexte, d)) {
        if (!std::isnan(d)) __builtin_trap();   // a refused text leaves the duration undefined
        return;
    }
    TypeDuree relue = 0;
    // The left operand fills relue before the right one reads it, so their order matters. The
    // durations are compared as counts of 1440ths, the minutes in a day, rather than as raw
    // floating-point values.
    if (f.TryChaineEnDuree(f.DureeEnChaine(d), relue) || DureeEnUnites(relue, 1440) != DureeEnUnites(d, 1440))
        __builtin_trap();
}

void Nombres(const QString& ATexte, uint8_t AChoix)
{
    const QString& separateur = SeparateursMilliers[(AChoix >> 3) & 3];
    const TFormateurDureeEnNombreDecimalDHeures decimal(separateur);
    const TFormateurDureeEnHeuresEtCentiemes centiemes(separateur);
    TFormateurDureeEnSequences sequences;
    // The top three bits give 0 to 7, hence lengths from 0 to 175. With 0x61 the shift gives 3 and
    // the length is 75.
    sequences.SetDureeSequence((AChoix >> 5) * 25);   // 0 included: no length yet
    for (const TCustomFormateurDuree* f : {static_cast<const TCustomFormateurDuree*>(&decimal),
                                           static_cast<const TCustomFormateurDuree*>(&centiemes),
                                           static_cast<const TCustomFormateurDuree*>(&sequences)}) {
        TypeDuree d = 0;
        // Only accepted text is formatted again, since a refused one leaves no duration to write.
        if (!f->TryChaineEnDuree(ATexte, d)) f->DureeEnChaine(d);
    }
}

void Saisie(const QString& ATexte, uint8_t AChoix)
{
    TypeOptionsSaisieDuree options;
    if (AChoix & 4) options.Inclure(TypeOptionSaisieDuree::SD_EnCentieme);
    if (AChoix & 8) options.Inclure(TypeOptionSaisieDuree::SD_EnSequence);
    // The bounds are symmetrical, so negative durations are within range too. The narrow one makes
    // the limit easy to reach.
    const TypeDuree maximum = (AChoix & 16) ? 1 : 1e6;
    TypeDuree d = 0;
    TSaisieHoraire::ValiderSaisie(ATexte, options, -maximum, maximum, 5.0 / 1440, d);
}

void Date(const QString& ATexte, uint8_t AChoix)
{
    struct Ordre { const char* format; char separateur; };
    static const Ordre Ordres[] = {{"dd/MM/yyyy", '/'}, {"yyyy-MM-dd", '-'}, {"MM/dd/yyyy", '/'}, {"d.M.yy", '.'}};
    const Ordre& o = Ordres[(AChoix >> 2) & 3];
    // The date order goes through the global settings, not through arguments, so it must be set
    // before the call and put back to French after it, or the next input would inherit it.
    FormatSettings().ShortDateFormat = QString::fromLatin1(o.format);
    FormatSettings().DateSeparator = QLatin1Char(o.separateur);
    uint16_t annee = 0, mois = 0, jour = 0;
    DecoderDateSaisie(ATexte, annee, mois, jour);
    FormatSettings() = TFormatSettings::Francais();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille < 1 || ATaille > 4096) return 0;
    const uint8_t choix = AData[0];
    // Invalid UTF-8 becomes replacement characters, so such bytes still reach the readers as text.
    const QString texte = QString::fromUtf8(reinterpret_cast<const char*>(AData + 1), qsizetype(ATaille - 1));
    switch (choix & 3) {
    case 0: HeuresEtMinutes(texte, choix); break;
    case 1: Nombres(texte, choix); break;
    case 2: Saisie(texte, choix); break;
    default: Date(texte, choix); break;
    }
    return 0;
}
