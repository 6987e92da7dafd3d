/*
 * Moves option values between a set's own variables, a tree of tagged values addressed by dotted
 * paths, and an XML file. A set lists its options in BindOptions, which runs in two modes:
 * Initialiser fills the trees of current and default values from the variables, and Valider writes
 * the current tree back into them. Numbered access edits the tree, so an edit reaches the
 * variables only through Valider. Values read from XML are type-checked against the bound paths
 * before variables are assigned. Declared sets are loaded at start-up through a chained hook,
 * which gathers failures into a report.
 */
#include "serialisation/optionsets/OptionsWrapper.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/Stream.h"
#include "serialisation/datetime/DateFormat.h"
#include "core/system/Directory.h"
#include "core/system/SurchargeRepertoiresWindows.h"
#include "core/text/Comparaisons.h"
#include "core/text/EncodageSetOf.h"
#include "core/text/Encoding.h"
#include "platform/ApplicationInitHook.h"
#include "security/FichierProtege.h"
#include "serialisation/xml/SauvegardeurXML.h"
#include "serialisation/xml/XMLUtils.h"
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cmath>
#include <utility>

VW_RESOURCESTRING(SIndexListeHorsLimites, "Index de liste hors limites (%d)");
VW_RESOURCESTRING(SModificationOption, "Modification de %s (%s)");
VW_RESOURCESTRING(SSaisieOptionsAbsente, "Erreur interne : aucun service de saisie pour modifier l'option %s");
VW_RESOURCESTRING(SDossierOptionsNonCree, "Impossible de créer le dossier des options \"%s\"");
VW_RESOURCESTRING(SFichierOptionsTropGros, "fichier trop volumineux (%d octets)");
// FromFile passes the file, the reason of the refusal and the new name, in that order. In the next
// message the third argument is the reason the rename failed instead.
VW_RESOURCESTRING(SFichierOptionsMisDeCote,
                  "Le fichier d'options \"%s\" n'a pas été pris en compte : %s. Il a été mis de côté sous \"%s\".");
VW_RESOURCESTRING(SFichierOptionsNonMisDeCote,
                  "Le fichier d'options \"%s\" n'a pas été pris en compte : %s. Il n'a pas pu être mis de côté (%s).");

namespace {

using TypeTypeProp = TProprietes::TypeTypeProp;
using TypeSensLiaison = TProprietes::TypeSensLiaison;
using TypeValeurProp = TProprietes::TypeValeurProp;

#ifdef NDEBUG
// With NDEBUG defined, validation leaves the test options' variables alone, whatever the file says
// about them.
constexpr bool OptionsDeTestLisiblesParDefaut = false;
#else
constexpr bool OptionsDeTestLisiblesParDefaut = true;
#endif

bool GOptionsDeTestLisibles = OptionsDeTestLisiblesParDefaut;
QList<TOptionsWrapper::TFabriqueOptions> GClassesDeclarees;
// Empty means not yet known: RepertoireOptions then works it out and keeps it here.
QString GRepertoireOptions;
QStringList GRapportChargement;
InitProcedure GCrochetPrecedent = nullptr;
bool GCrochetInstalle = false;

// The direction is seen from the tree: initialising writes the variable into it, validating reads
// the variable from it.
TypeSensLiaison Sens(TypeModeLiaison AMode)
{
    return AMode == TypeModeLiaison::mlInitWrapper ? TypeSensLiaison::sEcrire : TypeSensLiaison::sLire;
}

// The n-th leaf of the tree, false past the last.
bool Feuille(const TProprietes& AProps, int32_t ANumero, TProprietes::TypeCoupleEnumere& ACouple)
{
    if (ANumero < 0) return false;
    int32_t n = 0;
    // Walks from the first leaf at each call, so a number designates the same option only while
    // the set of paths in the tree stays the same. Number 0 is the first leaf.
    for (const TProprietes::TypeCoupleEnumere& c : AProps)
        if (n++ == ANumero) {
            ACouple = c;
            return true;
        }
    return false;
}

// Checks the tag through the tree's own conversion, so the error is the tree's.
void VerifierTag(const TypeValeurProp& AValeur, TypeTypeProp AAttendu)
{
    // The converted values are dropped; the calls matter only for the exception they raise on a
    // wrong tag. A blob has no check here.
    switch (AAttendu) {
    case TypeTypeProp::tvInteger: AValeur.VersInteger(); break;
    case TypeTypeProp::tvCardinal: AValeur.VersCardinal(); break;
    case TypeTypeProp::tvInt64: AValeur.VersInt64(); break;
    case TypeTypeProp::tvDouble: AValeur.VersDouble(); break;
    case TypeTypeProp::tvTDateTime: AValeur.VersTDateTime(); break;
    case TypeTypeProp::tvString: AValeur.VersString(); break;
    case TypeTypeProp::tvBoolean: AValeur.VersBoolean(); break;
    case TypeTypeProp::tvSet: AValeur.VersSet(); break;
    case TypeTypeProp::tvProprietes: AValeur.VersProprietes(); break;
    case TypeTypeProp::tvBlob: break;
    }
}

// The file under a free name beside it; the name, or the reason of the failure.
bool MettreDeCote(const QString& AFichier, QString& ANouveauNom)
{
    // For a file named options.xml the first try is options.xml.illisible, then
    // options.xml.illisible.2, then .3, until a name is free, so files put aside earlier are not
    // overwritten.
    ANouveauNom = AFichier + QStringLiteral(".illisible");
    for (int n = 2; QFileInfo::exists(ANouveauNom); ++n) ANouveauNom = AFichier + QStringLiteral(".illisible.") + QString::number(n);
    QFile f(AFichier);
    if (f.rename(ANouveauNom)) return true;
    // On failure the output parameter changes meaning: it carries the system's error text, which
    // FromFile puts in its message.
    ANouveauNom = f.errorString();
    return false;
}

void ChargerAuDemarrageParLeCrochet()
{
    // The hook that was there before runs first, then the declared options are loaded. The pointer
    // is null when there was none.
    if (GCrochetPrecedent) GCrochetPrecedent();
    GRapportChargement = TOptionsWrapper::ChargerOptionsDeclarees();
}

} // namespace

namespace DetailOptions {
// Overrides the build's default for the whole process, until RetablirOptionsDeTestLisibles puts it
// back.
void ForcerOptionsDeTestLisibles(bool ALisibles)
{
    GOptionsDeTestLisibles = ALisibles;
}
void RetablirOptionsDeTestLisibles()
{
    GOptionsDeTestLisibles = OptionsDeTestLisiblesParDefaut;
}
} // namespace DetailOptions

TOptionsWrapper::~TOptionsWrapper() = default;

bool TOptionsWrapper::OptionsDeTestLisibles()
{
    return GOptionsDeTestLisibles;
}

void TOptionsWrapper::Vider()
{
    FValeurOptions.Vider();
    FValeursParDefaut.Vider();
    // NoterInfo appends without looking for an existing path, so binding again without this would
    // list the options twice.
    FAutresInfos.clear();
}

// Rebuilds both trees from the variables as they are now, so tree edits that were not validated
// are lost.
void TOptionsWrapper::Initialiser()
{
    Vider();
    BindOptions(TypeModeLiaison::mlInitWrapper);
}

void TOptionsWrapper::Valider()
{
    BindOptions(TypeModeLiaison::mlValidWrapper);
}

// --- Binding --------------------------------------------------------------------------------------

bool TOptionsWrapper::SauterEnValidation(TypeModeLiaison AMode, TypeGenreOption AGenre) const
{
    // Only validation skips them: test options are still bound when initialising, so they appear
    // in the tree and are saved with the others, but their variables do not change.
    return AMode == TypeModeLiaison::mlValidWrapper && AGenre == TypeGenreOption::goTest && !OptionsDeTestLisibles();
}

// Records what the value tree cannot hold: the description, the kind, the type name and the names
// of the values. AType is null for simple types, which leaves the name and the list of values
// unset.
void TOptionsWrapper::NoterInfo(const QString& APathProp, const QString& ADescr, TypeGenreOption AGenre,
                                const TTypeInfo* AType)
{
    TAutreInfo info;
    info.Description = ADescr;
    info.Genre = AGenre;
    if (AType) {
        info.NomType = QString::fromUtf8(AType->Nom);
        // A set is described by the names of its element type, an enumeration by its own.
        const TTypeInfo* element = AType->Kind == TTypeKind::tkSet ? AType->CompType : AType;
        if (element && element->Enum) {
            // Names are stored from the lowest ordinal up, so name i belongs to ordinal OrdinalMin
            // + i. An enumeration running from 1 to 3 gives three names, the first for ordinal 1.
            for (int32_t o = element->Enum->Min; o <= element->Enum->Max(); ++o) info.NomsValeurs.Append(element->Enum->Nom(o));
            info.OrdinalMin = element->Enum->Min;
        }
    }
    FAutresInfos.append({APathProp, info});
}

// Common path of the simple types. ALier does the typed binding and runs once in validation, on
// the current values, but twice in initialisation, the second time to store the default.
template <typename T, typename L>
void TOptionsWrapper::Lier(const QString& APathProp, T& AVal, const T& AValDef, const QString& ADescr,
                           TypeModeLiaison AMode, TypeGenreOption AGenre, L&& ALier)
{
    if (SauterEnValidation(AMode, AGenre)) return;
    ALier(FValeurOptions, AVal, Sens(AMode));
    if (AMode != TypeModeLiaison::mlInitWrapper) return;
    // The binding takes a modifiable reference, so the constant default goes through a copy.
    T defaut = AValDef;
    ALier(FValeursParDefaut, defaut, TypeSensLiaison::sEcrire);
    NoterInfo(APathProp, ADescr, AGenre, nullptr);
}

// Generates one overload per type. The lambda picks the matching TProprietes::Lier overload from
// the type of V, which is what gives the value its tag in the tree.
#define VW_LIER_SIMPLE(Type)                                                                                  \
    void TOptionsWrapper::Bind(const QString& APathProp, Type& AVal, const Type& AValDef, const QString& ADescr, \
                               TypeModeLiaison AMode, TypeGenreOption AGenre)                                 \
    {                                                                                                         \
        Lier(APathProp, AVal, AValDef, ADescr, AMode, AGenre,                                                 \
             [&](TProprietes& P, Type& V, TypeSensLiaison S) { P.Lier(APathProp, V, S); });                  \
    }
VW_LIER_SIMPLE(int32_t)
VW_LIER_SIMPLE(uint32_t)
VW_LIER_SIMPLE(int64_t)
VW_LIER_SIMPLE(double)
VW_LIER_SIMPLE(QString)
VW_LIER_SIMPLE(bool)
#undef VW_LIER_SIMPLE

void TOptionsWrapper::BindTDateTime(const QString& APathProp, TDateTime& AVal, const TDateTime& AValDef,
                                    const QString& ADescr, TypeModeLiaison AMode, TypeGenreOption AGenre)
{
    // Has its own name and its own tree call so that the value is tagged as a date rather than a
    // double.
    Lier(APathProp, AVal, AValDef, ADescr, AMode, AGenre,
         [&](TProprietes& P, TDateTime& V, TypeSensLiaison S) { P.LierTDateTime(APathProp, V, S); });
}

// The enumeration travels as one byte whatever its type; ATypeInfoEnum supplies the names and the
// valid ordinals.
void TOptionsWrapper::BindEnum(const QString& APathProp, uint8_t& AVal, const uint8_t& AValDef, const QString& ADescr,
                               const TTypeInfo* ATypeInfoEnum, TypeModeLiaison AMode, TypeGenreOption AGenre)
{
    if (SauterEnValidation(AMode, AGenre)) return;
    if (AMode == TypeModeLiaison::mlInitWrapper) {
        FValeurOptions.LierEnum(APathProp, AVal, TypeSensLiaison::sEcrire);
        uint8_t defaut = AValDef;
        FValeursParDefaut.LierEnum(APathProp, defaut, TypeSensLiaison::sEcrire);
        NoterInfo(APathProp, ADescr, AGenre, ATypeInfoEnum);
        return;
    }
    // An option missing from the values read leaves the variable as it was, not at its default.
    if (!FValeurOptions.ProprieteExiste(APathProp)) return;
    // A value the type does not have would reach code that trusts the enumeration: the default.
    const int32_t lu = FValeurOptions.GetAvecException(APathProp).VersInteger();
    // With ordinals 0 to 2, a 7 in the file yields AValDef. Without type information the test is
    // only that the number fits a byte: 300 also yields the default, where a bare cast would give
    // 44.
    const TInfoEnum* e = ATypeInfoEnum ? ATypeInfoEnum->Enum : nullptr;
    const bool valide = e ? e->Contient(lu) : lu >= 0 && lu <= 255;
    AVal = valide ? uint8_t(lu) : AValDef;
}

// The set is passed as ATaille raw bytes, so AVal and AValDef must both point to at least that
// many.
void TOptionsWrapper::BindSet(const QString& APathProp, void* AVal, const void* AValDef, int32_t ATaille,
                              const QString& ADescr, const TTypeInfo* ATypeInfoSetof, TypeModeLiaison AMode,
                              TypeGenreOption AGenre)
{
    if (SauterEnValidation(AMode, AGenre)) return;
    FValeurOptions.LierSet(APathProp, AVal, ATaille, Sens(AMode));
    if (AMode != TypeModeLiaison::mlInitWrapper) return;
    // LierSet needs a modifiable buffer; the byte array holds its own copy, so the caller's
    // default is not touched.
    QByteArray defaut(static_cast<const char*>(AValDef), ATaille);
    FValeursParDefaut.LierSet(APathProp, defaut.data(), ATaille, TypeSensLiaison::sEcrire);
    NoterInfo(APathProp, ADescr, AGenre, ATypeInfoSetof);
}

void TOptionsWrapper::AddSubTree(const QString& ANomClef)
{
    // Each tree is tested separately and an existing subtree keeps its contents, so the call can
    // be repeated during a binding.
    if (!FValeurOptions.ProprieteExiste(ANomClef)) FValeurOptions.Ajouter(ANomClef, TProprietes());
    if (!FValeursParDefaut.ProprieteExiste(ANomClef)) FValeursParDefaut.Ajouter(ANomClef, TProprietes());
}

// --- Numbered access ------------------------------------------------------------------------------

const TOptionsWrapper::TAutreInfo* TOptionsWrapper::InfoDe(const QString& APathProp) const
{
    int32_t difference;
    // Paths match without regard to case, a false result of the comparison meaning that they are
    // equal, and the first match wins. The returned pointer is valid until FAutresInfos changes.
    for (const auto& [chemin, info] : FAutresInfos)
        if (!ComparerChainesSansCasse(chemin, APathProp, difference)) return &info;
    return nullptr;
}

const TOptionsWrapper::TAutreInfo& TOptionsWrapper::InfoNumero(int32_t ANumero, QString& APath, TypeValeurProp& AValeur) const
{
    LireOptionNumero(ANumero, APath, AValeur);
    const TAutreInfo* info = InfoDe(APath);
    // A path can be in the tree without a note, for example one read from a file that no binding
    // knows. Notes are made only when initialising, so call Initialiser before asking for
    // descriptions, types or values by number.
    if (!info) throw EListError(Format(LoadResString(SIndexListeHorsLimites), -1));
    return *info;
}

// Counts the same leaves, in the same order, as numbered access walks, so valid numbers run from 0
// to the result minus 1.
int32_t TOptionsWrapper::NombreOptions() const
{
    int32_t n = 0;
    for (auto i = FValeurOptions.begin(); i != FValeurOptions.end(); ++i) ++n;
    return n;
}

void TOptionsWrapper::LireOptionNumero(int32_t ANumero, QString& APath, TypeValeurProp& AValeur) const
{
    TProprietes::TypeCoupleEnumere c;
    Feuille(FValeurOptions, ANumero, c);
    APath = c.PathProp;
    AValeur = c.ValeurProp;
}

QString TOptionsWrapper::GetStrIdentifiant(int32_t ANumero) const
{
    QString chemin;
    TypeValeurProp v;
    LireOptionNumero(ANumero, chemin, v);
    return chemin;
}

QString TOptionsWrapper::GetStrDescription(int32_t ANumero) const
{
    QString chemin;
    TypeValeurProp v;
    return InfoNumero(ANumero, chemin, v).Description;
}

// The enumeration or set type's own name comes first; the others get the name of their tag.
QString TOptionsWrapper::GetStrType(int32_t ANumero) const
{
    QString chemin;
    TypeValeurProp v;
    const TAutreInfo& info = InfoNumero(ANumero, chemin, v);
    if (!info.NomType.isEmpty()) return info.NomType;
    // Indexed by the ordinal of the tag, so the order of this table must follow that of
    // TypeTypeProp.
    static const char* const noms[] = {"Integer", "Cardinal", "Int64", "Double", "STRING", "Boolean", "Proprietes", "Set",
                                       "Blob",    "TDateTime"};
    return QString::fromLatin1(noms[Ordinal(v.TypeProp)]);
}

QString TOptionsWrapper::GetStrValeur(int32_t ANumero) const
{
    QString chemin;
    TypeValeurProp v;
    const TAutreInfo& info = InfoNumero(ANumero, chemin, v);
    const int32_t nombreNoms = int32_t(info.NomsValeurs.Count());
    switch (v.TypeProp) {
    case TypeTypeProp::tvInteger: {
        // Computed in 64 bits so that an extreme value cannot overflow the subtraction. With
        // OrdinalMin at 1, a value of 3 gives position 2, the third name.
        const int64_t position = int64_t(v.VInteger) - info.OrdinalMin;
        if (position >= 0 && position < nombreNoms) return info.NomsValeurs[int32_t(position)];
        return QString::number(position);
    }
    case TypeTypeProp::tvCardinal: return QString::number(v.VCardinal);
    case TypeTypeProp::tvInt64: return QString::number(v.VInt64);
    case TypeTypeProp::tvDouble: return Format(QStringLiteral("%g"), v.VDouble);
    case TypeTypeProp::tvTDateTime: {
        const QString date = FormaterDateHeure(FormatSettings().ShortDateFormat, v.VTDateTime);
        // The fraction of a TDateTime is the time of day: a whole number, midnight, shows the date
        // alone, while one ending in .5 adds 12:00.
        if (v.VTDateTime == std::floor(v.VTDateTime)) return date;
        return date + FormaterDateHeure(QStringLiteral(" hh:nn"), v.VTDateTime);
    }
    case TypeTypeProp::tvString: return v.VersString();
    case TypeTypeProp::tvBoolean: return v.VBoolean ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case TypeTypeProp::tvSet: {
        if (nombreNoms == 0) {
            TypeSetOf ensemble;
            // Without names, the 256 bits are copied into a set and encoded as text. Member 10 is
            // bit 2 of byte 1.
            for (int32_t m = 0; m < 256; ++m)
                if (v.VSet[m / 8] >> (m % 8) & 1) ensemble.Inclure(uint8_t(m));
            QString texte;
            TEncodageSetOf::EncoderSetOfEnCHaine(texte, ensemble);
            return texte;
        }
        // Bit 0 of the first byte is the lowest ordinal rounded down to a multiple of 8.
        const int32_t base = info.OrdinalMin / 8 * 8;
        // With OrdinalMin at 10 the base is 8, so bit 2 is member 10, position 0, and shows the
        // first name. Bit 0 would be member 8, below the first name, and shows as the number 8.
        QStringList membres;
        for (int32_t b = 0; b < 256; ++b) {
            if (!(v.VSet[b / 8] >> (b % 8) & 1)) continue;
            const int32_t membre = base + b;
            const int32_t position = membre - info.OrdinalMin;
            membres.append(position >= 0 && position < nombreNoms ? info.NomsValeurs[position] : QString::number(membre));
        }
        return QLatin1Char('[') + membres.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case TypeTypeProp::tvBlob: return QStringLiteral("Blob");
    case TypeTypeProp::tvProprietes: break;
    }
    return QString();
}

bool TOptionsWrapper::GetEstValeurParDefaut(int32_t ANumero) const
{
    QString chemin;
    TypeValeurProp v;
    LireOptionNumero(ANumero, chemin, v);
    // Compares with the default recorded by the last Initialiser, and raises when the path has no
    // default, as for an option known only from a file.
    return FValeursParDefaut.GetAvecException(chemin) == v;
}

bool TOptionsWrapper::AffecterValeurParDefautAOptionNumero(int32_t ANumero)
{
    QString chemin;
    TypeValeurProp v;
    LireOptionNumero(ANumero, chemin, v);
    // Changes the tree alone; the variable follows at the next Valider.
    FValeurOptions.Affecter(chemin, FValeursParDefaut.GetAvecException(chemin));
    return true;
}

// A Boolean is flipped at once without any dialog. Other types go through the
// FOptionSaisiesDiverses service, which must be set, or an exception names the option.
bool TOptionsWrapper::EditerOptionNumero(int32_t ANumero, QWidget* AParent)
{
    QString chemin;
    TypeValeurProp v;
    const TAutreInfo& info = InfoNumero(ANumero, chemin, v);
    if (v.TypeProp == TypeTypeProp::tvBoolean) {
        FValeurOptions.Affecter(chemin, !v.VBoolean);
        return true;
    }
    if (!FOptionSaisiesDiverses) throw Exception(Format(LoadResString(SSaisieOptionsAbsente), chemin));
    const QString titre = Format(LoadResString(SModificationOption), chemin, GetStrType(ANumero));
    // The dialog edits the local copy v, and the tree takes it only when the service returns true,
    // so a cancelled entry leaves the option unchanged.
    if (FOptionSaisiesDiverses->SaisirValeurOption(v, titre, AParent, info.NomsValeurs, info.OrdinalMin))
        FValeurOptions.Affecter(chemin, v);
    return true;
}

// --- Files and XML ----------------------------------------------------------------------------------

QString TOptionsWrapper::RepertoireOptions()
{
    // Worked out once, then kept. QCoreApplication must exist by then, unless
    // DefinirRepertoireOptions has already given a directory.
    if (GRepertoireOptions.isEmpty()) GRepertoireOptions = GetRepertoireInterneApplication(QCoreApplication::applicationFilePath());
    return GRepertoireOptions;
}

void TOptionsWrapper::DefinirRepertoireOptions(const QString& ARepertoire)
{
    GRepertoireOptions = ARepertoire;
    // FichierSauvegarde joins directory and file name directly, so the final slash is added here:
    // /data/opt becomes /data/opt/. An empty argument returns to the computed directory at the
    // next use.
    if (!GRepertoireOptions.isEmpty() && !GRepertoireOptions.endsWith(QLatin1Char('/'))) GRepertoireOptions += QLatin1Char('/');
}

QString TOptionsWrapper::FichierSauvegarde() const
{
    return RepertoireOptions() + FNomOptions + QStringLiteral(".xml");
}

// Writes the value tree, not the variables: call Initialiser first to save what the variables hold
// now.
void TOptionsWrapper::ToFile()
{
    TDocumentDOM document = TXMLUtils::NouveauDocumentAvecRacine(QStringLiteral("Options"));
    TSauvegardeurXML::EcrireXML(FValeurOptions, document.DocumentElement());
    const QString fichier = FichierSauvegarde();
    const QString dossier = QFileInfo(fichier).absolutePath();
    // The directory must exist before the file is written, and failing here gives an error that
    // names it.
    if (!TDirectory::CreateDirectory(dossier)) throw EWriteError(Format(LoadResString(SDossierOptionsNonCree), dossier));
    // owner-only: an option file may hold a scrambled key
    const TEncoding* utf8 = TEncoding::UTF8();
    EcrireFichierProtege(fichier, utf8->GetPreamble() + utf8->GetBytes(TXMLUtils::DocumentEnChaine(document, true)));
}

namespace {

// The value of a bound path among the values read, nil when they do not have it; a step on the
// way that is not a tree raises the invalid path error, as validating would.
const TypeValeurProp* LueSansErreur(const TProprietes& ALues, const QString& AChemin)
{
    // For a missing path a.b.c, the loop tests a and then a.b. If one is absent the option is
    // simply missing; if one is a plain value, GetAvecException raises the error.
    if (const TypeValeurProp* v = ALues.Valeur(AChemin)) return v;
    for (qsizetype point = AChemin.indexOf(QLatin1Char('.')); point > 0; point = AChemin.indexOf(QLatin1Char('.'), point + 1)) {
        const TypeValeurProp* etape = ALues.Valeur(AChemin.left(point));
        if (!etape) return nullptr;
        if (etape->TypeProp != TypeTypeProp::tvProprietes) ALues.GetAvecException(AChemin);
    }
    return nullptr;
}

} // namespace

// Runs before anything is assigned, so that a wrong type late in the values cannot leave the
// earlier variables already changed. The expected paths and tags are worked out once per object
// and reused.
void TOptionsWrapper::VerifierTypes(const TProprietes& ALues)
{
    if (!FAttenduesConnues) {
        // The options as the variables hold them: their paths and their tags.
        TProprietes valeurs = std::exchange(FValeurOptions, TProprietes());
        // BindOptions fills the object's own trees and notes, so these are moved out first and put
        // back on both outcomes. In this mode the variables are only read.
        TProprietes defauts = std::exchange(FValeursParDefaut, TProprietes());
        QList<std::pair<QString, TAutreInfo>> infos = std::exchange(FAutresInfos, {});
        TProprietes attendues;
        try {
            BindOptions(TypeModeLiaison::mlInitWrapper);
            attendues = FValeurOptions;
        } catch (...) {
            FValeurOptions = std::move(valeurs);
            FValeursParDefaut = std::move(defauts);
            FAutresInfos = std::move(infos);
            throw;
        }
        const QList<std::pair<QString, TAutreInfo>> liees = std::exchange(FAutresInfos, std::move(infos));
        FValeurOptions = std::move(valeurs);
        FValeursParDefaut = std::move(defauts);
        // a path noted twice takes its last kind
        QHash<QString, TypeGenreOption> genres;
        for (const auto& [chemin, info] : liees) genres.insert(chemin, info.Genre);
        FAttendues.clear();
        for (const TProprietes::TypeCoupleEnumere& c : attendues)
            FAttendues.append({c.PathProp, c.ValeurProp.TypeProp, genres.value(c.PathProp, TypeGenreOption::goStandard)});
        FAttenduesConnues = true;
    }
    for (const TOptionAttendue& o : FAttendues) {
        // Options that validation will skip are not checked either, so a badly typed test option
        // does not get the file refused when test options are off.
        if (SauterEnValidation(TypeModeLiaison::mlValidWrapper, o.Genre)) continue;
        // an option the values do not have keeps its value: most of a set's, read without raising
        if (const TypeValeurProp* lue = LueSansErreur(ALues, o.Chemin)) VerifierTag(*lue, o.Type);
    }
}

// Checks the types, makes the values read the current tree and assigns the variables from it. If
// validation fails, the former tree comes back and the exception goes on to the caller.
void TOptionsWrapper::Appliquer(const TProprietes& ALues)
{
    VerifierTypes(ALues);
    const TProprietes avant = std::exchange(FValeurOptions, ALues);
    try {
        Valider();
    } catch (...) {
        FValeurOptions = avant;
        throw;
    }
}

// Returns false only when the file does not exist, which leaves everything as it was. A file that
// cannot be read or applied is renamed and reported by EExceptionFichierOptions, so the next start
// does not meet it again under that name.
bool TOptionsWrapper::FromFile(const QString& ANom)
{
    const QString fichier = ANom.isEmpty() ? FichierSauvegarde() : ANom;
    if (!QFileInfo::exists(fichier)) return false;
    QString raison;
    try {
        QByteArray octets;
        {
            // The stream closes with this block, so the file is no longer open when it is parsed
            // or, on failure, renamed.
            TFileStream flux(fichier, ModesFichier::fmOpenRead);
            const int64_t taille = flux.GetSize();
            // Larger than 2147483647 bytes is refused before the buffer is allocated.
            if (taille > INT32_MAX) throw EReadError(Format(LoadResString(SFichierOptionsTropGros), taille));
            octets.resize(qsizetype(taille));
            flux.ReadBuffer(octets.data(), taille);
        }
        const TDocumentDOM document = TDocumentDOM::Charger(octets);
        TProprietes lues;
        TSauvegardeurXML::LireXML(lues, document.DocumentElement());
        Appliquer(lues);
        return true;
    } catch (const Exception& e) {
        raison = e.Message();
    }
    QString ailleurs;
    if (!MettreDeCote(fichier, ailleurs))
        throw EExceptionFichierOptions(Format(LoadResString(SFichierOptionsNonMisDeCote), fichier, raison, ailleurs));
    throw EExceptionFichierOptions(Format(LoadResString(SFichierOptionsMisDeCote), fichier, raison, ailleurs));
}

void TOptionsWrapper::ToXmlNode(const TNoeudDOM& ANodePere)
{
    TSauvegardeurXML::EcrireXML(FValeurOptions, ANodePere);
}

// Unlike FromFile, lets errors reach the caller as they are, since there is no file to put aside.
void TOptionsWrapper::FromXMLNode(const TNoeudDOM& ANode)
{
    TProprietes lues;
    TSauvegardeurXML::LireXML(lues, ANode);
    Appliquer(lues);
}

void TOptionsWrapper::DeleteFile()
{
    // The result is ignored, so deleting a file that does not exist is no error.
    QFile::remove(FichierSauvegarde());
}

// --- Start-up loading ---------------------------------------------------------------------------------

void TOptionsWrapper::Declarer(TFabriqueOptions AFabrique)
{
    // Only records the factory; the object is created when the declared options are loaded, so a
    // set must be declared before then.
    GClassesDeclarees.append(AFabrique);
}

void TOptionsWrapper::ChargerAuDemarrage()
{
    FromFile();
}

QStringList TOptionsWrapper::ChargerOptionsDeclarees()
{
    QStringList rapport;
    // The list is emptied before the loop, so a second call does not load the same sets again, and
    // a factory declared during the loop waits for the next call.
    for (TFabriqueOptions fabrique : std::exchange(GClassesDeclarees, {})) {
        try {
            fabrique()->ChargerAuDemarrage();
        } catch (const std::exception& e) {
            // The error becomes one line of the report and the loop goes on, so one bad file does
            // not keep the other sets from loading.
            rapport.append(TexteException(e));
        }
    }
    return rapport;
}

void TOptionsWrapper::InstallerChargementAuDemarrage()
{
    // Installs once only. Chaining the hook a second time could make it its own predecessor, and
    // it would then call itself without end.
    if (std::exchange(GCrochetInstalle, true)) return;
    GCrochetPrecedent = ChainApplicationInitHook(&ChargerAuDemarrageParLeCrochet);
}

QStringList TOptionsWrapper::RapportChargementAuDemarrage()
{
    // Empty until the hook has run, and also when it ran without any failure.
    return GRapportChargement;
}
