/*
 * Classifies archive and base files by the ending of their name and builds the menu label for
 * enciphered archives. The tests ignore case and look at text alone; no file is opened.
 */
#include "sessions/types/ConstantesBases.h"
#include "core/Format.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SMenuArchivesChiffrees, "chiffrée (%s) ...");

namespace {

// Entries must be in lower case, because EstExtensionChiffree lowers its argument and then
// compares exactly.
const char* const ExtensionsChiffrees[] = {".sauvs", ".archs", ".hscrs", ".hokts", ".hmrls", ".zips"};
const char* const ExtensionsArchivesEtBases[] = {".zip",      ".HSCR",       ".HPhotos", ".HCourriers",
                                                 ".HDocJoints", ".HDocJointEtablissement", ".HMRL", ".hokt"};
// Names that imply a compressed archive, then a compressed and enciphered one.
const char* const FinsCompressees[] = {".zip", ".HSCR", ".HMRL", ".hokt"};
// ".archs" and ".sauvs" are absent because FormatFichierArchive has already matched them in its
// loop.
const char* const FinsChiffrees[] = {".hscrs", ".hokts", ".hmrls", ".zips"};

// Taking the array by reference lets N be deduced, so a list can grow without a count to update.
template <std::size_t N>
bool FinitPar(const QString& ANom, const char* const (&AFins)[N])
{
    for (const char* f : AFins)
        if (ANom.endsWith(QLatin1String(f), Qt::CaseInsensitive)) return true;
    return false;
}

QString Filtre(const char* AExtension)
{
    return QStringLiteral("*") + QLatin1String(AExtension);
}

} // namespace

bool EstExtensionChiffree(const QString& AExtension)
{
    const QString e = AExtension.toLower();
    for (const char* x : ExtensionsChiffrees)
        if (e == QLatin1String(x)) return true;
    return false;
}

// The whole extension must match, dot included: ".hphotos" is found, "hphotos" is not.
bool EstExtensionArchive(const QString& AExtension)
{
    for (const char* x : ExtensionsArchivesEtBases)
        if (AExtension.compare(QLatin1String(x), Qt::CaseInsensitive) == 0) return true;
    return false;
}

TypeFormatFichierArchive FormatFichierArchive(const QString& ANomFichier)
{
    // The index is also the result, so both extension arrays must follow the enumeration:
    // "base.sauv.zip" matches at 1, FA_ArchiveCompressee.
    for (int32_t f = 0; f < TraitsEnum<TypeFormatFichierArchive>::Nombre; ++f)
        if (ANomFichier.endsWith(QLatin1String(ExtensionsArchive[f]), Qt::CaseInsensitive) ||
            ANomFichier.endsWith(QLatin1String(ExtensionsSauvegarde[f]), Qt::CaseInsensitive))
            return static_cast<TypeFormatFichierArchive>(f);
    if (FinitPar(ANomFichier, FinsCompressees)) return TypeFormatFichierArchive::FA_ArchiveCompressee;
    if (FinitPar(ANomFichier, FinsChiffrees)) return TypeFormatFichierArchive::FA_ArchiveCompresseeChiffree;
    // Unknown and empty names end here too, so this result does not prove that the file is an
    // archive.
    return TypeFormatFichierArchive::FA_ArchiveNonCompressee;
}

QString LibelleMenuArchivesChiffrees(bool AArchivesSeules)
{
    constexpr int32_t chiffree = Ordinal(TypeFormatFichierArchive::FA_ArchiveCompresseeChiffree);
    QString filtre = Filtre(ExtensionsArchive[chiffree]);
    if (!AArchivesSeules) filtre += QStringLiteral(", ") + Filtre(ExtensionsSauvegarde[chiffree]);
    return Format(LoadResString(SMenuArchivesChiffrees), filtre);
}

