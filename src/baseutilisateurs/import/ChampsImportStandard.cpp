/*
 * Reads the values of an import file into integer, string, list and family fields, and builds the
 * exceptions that describe what is wrong with them. Each exception carries the solution proposed
 * to the caller, such as using the default or altering the value. With auto-correction, SetFrom
 * applies most of these solutions itself instead of raising. A family field is a list whose items
 * it splits in two; once read, it passes them one by one to a virtual method that creates and
 * links them.
 */
#include "baseutilisateurs/import/ChampsImportStandard.h"
#include "core/Format.h"
#include "core/ResourceString.h"

VW_RESOURCESTRING(SImportTrim, "Les espaces présents au début ou à la fin de la valeur seront supprimés.");
VW_RESOURCESTRING(SImportChaineObligatoireVide, "Le champ obligatoire \"%s\" est vide");
VW_RESOURCESTRING(SImportChaineVide, "Le champ est vide et sera remplacé par la valeur par défaut");
VW_RESOURCESTRING(SImportChaineTropLongue, "La valeur \"%s\" est trop longue (%d caractères pour %d caractères maximum)");
VW_RESOURCESTRING(SImportChaineTropCourte, "La valeur \"%s\" n'est pas assez longue (%d caractères pour %d caractères minimum)");
VW_RESOURCESTRING(SImportHorsBornes, "La valeur \"%s\" est hors bornes.");
VW_RESOURCESTRING(SImportBornesMinMax, "Elle doit être supérieure ou égale à %s et inférieure ou égale à %s.");
VW_RESOURCESTRING(SImportBorneMin, "Elle doit être supérieure ou égale à %s.");
VW_RESOURCESTRING(SImportBorneMax, "Elle doit être inférieure ou égale à %s.");
VW_RESOURCESTRING(SImportFormatEntier, "La valeur \"%s\" n'est pas un nombre entier valide.");

namespace {

const QString CRLF = QStringLiteral("\r\n");

QString MessageTropLongue(const QString& AValeur, int32_t AMax)
{
    return Format(LoadResString(SImportChaineTropLongue), AValeur, int32_t(AValeur.size()), AMax);
}

// No format counts as text. In other formats AVal is not read: an integer keeps its value, a
// string checks the one it holds, and a list ends up empty.
bool FormatTexte(const TOptionsFormatImportExport* AFormat)
{
    return !AFormat || AFormat->TypeFormat() == TypeFormatImportExport::ieFormatString;
}

} // namespace

EExceptionImportExportTrim::EExceptionImportExportTrim(TypeSolutionErreurImportation ASolution, const QString& AValeur)
    : EExceptionImportStatut(ASolution, AValeur, LoadResString(SImportTrim))
{
}

EExceptionImportExportChaineObligatoireVide::EExceptionImportExportChaineObligatoireVide(TypeSolutionErreurImportation ASolution,
                                                                                         const QString& ANomChamp)
    : EExceptionImportStatut(ASolution, ANomChamp, Format(LoadResString(SImportChaineObligatoireVide), ANomChamp))
{
}

EExceptionImportExportChaineVide::EExceptionImportExportChaineVide(TypeSolutionErreurImportation ASolution, const QString& ANomChamp)
    : EExceptionImportStatut(ASolution, ANomChamp, LoadResString(SImportChaineVide))
{
}

EExceptionImportExportChaineTropLongue::EExceptionImportExportChaineTropLongue(TypeSolutionErreurImportation ASolution,
                                                                               int32_t ALongueurMax, const QString& AValeur)
    : EExceptionImportStatut(ASolution, AValeur, MessageTropLongue(AValeur, ALongueurMax)), FLongueurMax(ALongueurMax)
{
}

EExceptionImportExportChaineTropCourte::EExceptionImportExportChaineTropCourte(TypeSolutionErreurImportation ASolution,
                                                                               int32_t ALongueurMin, const QString& AValeur)
    : EExceptionImportStatut(ASolution, AValeur,
                             Format(LoadResString(SImportChaineTropCourte), AValeur, int32_t(AValeur.size()), ALongueurMin)),
      FLongueurMin(ALongueurMin)
{
}

namespace {

// An empty bound means no bound. With "1" and an empty maximum, the text ends with the sentence
// about the minimum alone; with neither, just the first line remains.
QString MessageHorsBornes(const QString& AValMin, const QString& AValMax, const QString& AValeur)
{
    QString r = Format(LoadResString(SImportHorsBornes), AValeur) + CRLF;
    if (!AValMin.isEmpty() && !AValMax.isEmpty()) r += Format(LoadResString(SImportBornesMinMax), AValMin, AValMax);
    else if (!AValMin.isEmpty()) r += Format(LoadResString(SImportBorneMin), AValMin);
    else if (!AValMax.isEmpty()) r += Format(LoadResString(SImportBorneMax), AValMax);
    return r;
}

} // namespace

EExceptionImportExportHorsBornes::EExceptionImportExportHorsBornes(TypeSolutionErreurImportation ASolution, const QString& AValMin,
                                                                   const QString& AValMax, const QString& AValeur)
    : EExceptionImportStatut(ASolution, AValeur, MessageHorsBornes(AValMin, AValMax, AValeur)), FValMax(AValMax), FValMin(AValMin)
{
}

EExceptionImportExportFormatEntier::EExceptionImportExportFormatEntier(TypeSolutionErreurImportation ASolution,
                                                                       const QString& AValeur, const QString& ATexte)
    : EExceptionImportStatut(ASolution, AValeur, Format(LoadResString(SImportFormatEntier), ATexte))
{
}

// --- integer --------------------------------------------------------------------------------

TChampImportInteger::TChampImportInteger(const QString& ANom, bool AObligatoire) : inherited(ANom, AObligatoire) {}

// The default is also the starting value; it is not compared with the bounds.
TChampImportInteger::TChampImportInteger(const QString& ANom, bool AObligatoire, int32_t AValMin, int32_t AValMax, int32_t ADefaut)
    : inherited(ANom, AObligatoire), FVal(ADefaut), FValDefaut(ADefaut), FValMin(AValMin), FValMax(AValMax)
{
}

// Needed before each record: SetFrom never sets FRenseigne back to false.
void TChampImportInteger::InitialiserValeur()
{
    FRenseigne = false;
    FVal = FValDefaut;
}

void TChampImportInteger::SetFrom(QString& AVal, TOptionsFormatImportExport* AFormat, bool AAutoCorrection)
{
    if (!FormatTexte(AFormat)) return;
    const QString t = TrimImport(AVal);
    if (t.isEmpty()) {
        // Raised even with auto-correction, since no default can replace the missing value.
        if (EstObligatoireSansAlternative())
            throw EExceptionImportExportChaineObligatoireVide(TypeSolutionErreurImportation::SEI_PasDeSolution, FNom);
        // An optional field takes its default silently; a mandatory one reports it first unless
        // auto-correction is on.
        if (!AAutoCorrection && FEstObligatoire)
            throw EExceptionImportExportChaineVide(TypeSolutionErreurImportation::SEI_ValeurDefaut, FNom);
        FVal = FValDefaut;
        return;
    }
    // Set before the conversion, so a bad text replaced by the default still marks the field as
    // filled.
    FRenseigne = true;
    bool ok = false;
    // Fails on "12a" and also on overflow: "2147483648" is one more than an int32_t can hold.
    const int32_t v = t.toInt(&ok, 10);
    if (!ok) {
        if (AAutoCorrection) {
            FVal = FValDefaut;
            return;
        }
        // The exception carries the trimmed text as its value, while its message quotes the text
        // as read.
        throw EExceptionImportExportFormatEntier(TypeSolutionErreurImportation::SEI_ValeurDefaut, t, AVal);
    }
    // The extreme values of the type mean no bound, and the message then leaves that bound out.
    // With a minimum of 1 and no maximum, 0 is refused with the lower bound as the only one
    // quoted.
    const bool sansMin = FValMin == std::numeric_limits<int32_t>::min();
    const bool sansMax = FValMax == std::numeric_limits<int32_t>::max();
    if ((!sansMin && v < FValMin) || (!sansMax && v > FValMax)) {
        if (AAutoCorrection) {
            FVal = FValDefaut;
            return;
        }
        throw EExceptionImportExportHorsBornes(TypeSolutionErreurImportation::SEI_ValeurDefaut,
                                               sansMin ? QString() : QString::number(FValMin),
                                               sansMax ? QString() : QString::number(FValMax), AVal);
    }
    FVal = v;
}

// Updates AOldValue and returns true only for a real change. With ASSIOldVide an old value that is
// no longer the default is protected: for a default of 0 and a new value of 5, an old 0 becomes 5
// but an old 3 stays.
bool TChampImportInteger::LaValeurEstChangee(int32_t& AOldValue, bool ASSIOldVide)
{
    if (!ValeurEstRenseignee() || (ASSIOldVide && AOldValue != FValDefaut) || FVal == AOldValue) return false;
    AOldValue = FVal;
    return true;
}

// --- string ---------------------------------------------------------------------------------

TChampImportString::TChampImportString(const QString& ANom, bool AObligatoire, int32_t ALgMax, int32_t ALgMin)
    : inherited(ANom, AObligatoire), FLongueurMax(ALgMax), FLongueurMin(ALgMin)
{
}

// The checks run in a fixed order, empty, spaces, maximum, minimum, each working on the result of
// the one before. An exception leaves FVal as it was at that point.
void TChampImportString::SetFrom(QString& AVal, TOptionsFormatImportExport* AFormat, bool AAutoCorrection)
{
    if (FormatTexte(AFormat)) FVal = AVal;
    if (FVal.isEmpty()) {
        if (EstObligatoireSansAlternative())
            throw EExceptionImportExportChaineObligatoireVide(TypeSolutionErreurImportation::SEI_PasDeSolution, FNom);
        // Auto-correction needs a default that is not empty; without one the exception is raised
        // in both modes.
        if (!FAccepterChaineVide) {
            if (AAutoCorrection && !FValDefaut.isEmpty()) FVal = FValDefaut;
            else throw EExceptionImportExportChaineVide(TypeSolutionErreurImportation::SEI_ValeurDefaut, FNom);
        }
    }
    if (FTrim) {
        const QString t = TrimImport(FVal);
        if (t != FVal) {
            if (!AAutoCorrection) throw EExceptionImportExportTrim(TypeSolutionErreurImportation::SEI_Modification, AVal);
            FVal = t;
        }
    }
    // A maximum of 0 or less means no limit.
    if (FLongueurMax > 0 && FVal.size() > FLongueurMax) {
        if (!AAutoCorrection)
            throw EExceptionImportExportChaineTropLongue(TypeSolutionErreurImportation::SEI_Modification, FLongueurMax, FVal);
        // The cut can leave a space at the end, hence the second trim: with a maximum of 5, "abcd
        // ef" gives "abcd " and then "abcd".
        FVal = TrimImport(FVal.left(FLongueurMax));
    }
    // An accepted empty value is exempt from the minimum. Coming after the cut, the test applies
    // to the shortened text.
    if (FLongueurMin > 0 && FVal.size() < FLongueurMin && (!FVal.isEmpty() || !FAccepterChaineVide)) {
        if (!AAutoCorrection)
            throw EExceptionImportExportChaineTropCourte(TypeSolutionErreurImportation::SEI_AIgnorer, FLongueurMin, FVal);
        // The default is taken as it is, without going through the length checks again.
        FVal = FValDefaut;
    }
}

bool TChampImportString::LaValeurEstChangee(QString& AOldValue, bool ASSIOldVide)
{
    // Same rule as for integers, where an old value equal to the default counts as empty.
    if (!ValeurEstRenseignee() || (ASSIOldVide && AOldValue != FValDefaut) || FVal == AOldValue) return false;
    AOldValue = FVal;
    return true;
}

// --- list -----------------------------------------------------------------------------------

TChampImportListe::TChampImportListe(const QString& ANom, bool AObligatoire, int32_t ALgMax)
    : inherited(ANom, AObligatoire), FTailleMax(ALgMax)
{
}

// Trims on reading, because LireListe trims the items only when a maximum size is set. A position
// outside the list gives an empty string.
QString TChampImportListe::GetValeur(int32_t APosition) const
{
    if (APosition < 0 || APosition >= FVal.size()) return {};
    return TrimImport(FVal[APosition]);
}

void TChampImportListe::LireListe(const QString& AVal, TOptionsFormatImportExport* AFormat, bool AAutoCorrection,
                                  QStringList& AMessages)
{
    // Done before the format is tested, so items of the previous record never remain.
    FVal.clear();
    if (!FormatTexte(AFormat)) return;
    // The separator is remembered: a later call without a format splits with the last one
    // received.
    if (AFormat) FSeparateur = AFormat->SeparateurListe();
    DecouperTexteDelimite(AVal, FSeparateur, FVal);
    // Gives an empty text one empty item, which lasts to the end of the method only if blank items
    // are allowed too.
    if (FAutoriserVide && FVal.isEmpty()) FVal.append(QString());
    if (FTailleMax > 0)
        for (QString& item : FVal) {
            item = TrimImport(item);
            if (item.size() <= FTailleMax) continue;
            // Without auto-correction the item keeps its full length and a message is added, so
            // that one exception can report all the items that are too long.
            if (AAutoCorrection) item = TrimImport(item.left(FTailleMax));
            else AMessages.append(MessageTropLongue(item, FTailleMax));
        }
    // Comes after the trimming, so that items reduced to nothing are removed too.
    if (!FAvecBlancAutorise) FVal.removeAll(QString());
}

void TChampImportListe::SetFrom(QString& AVal, TOptionsFormatImportExport* AFormat, bool AAutoCorrection)
{
    QStringList messages;
    LireListe(AVal, AFormat, AAutoCorrection, messages);
    // Raised once the whole list is read; FVal then holds the uncut items.
    if (!messages.isEmpty())
        throw EExceptionImportStatut(TypeSolutionErreurImportation::SEI_Modification, AVal, messages.join(CRLF));
}

// --- families -------------------------------------------------------------------------------

TChampImportFamille::TChampImportFamille(const QString& ANom, bool AObligatoire, int32_t ALgMaxFamille, int32_t ALgMaxSousFamille)
    : inherited(ANom, AObligatoire,
                ALgMaxFamille + ALgMaxSousFamille >= 1 ? ALgMaxFamille + ALgMaxSousFamille + 2 : ALgMaxFamille + ALgMaxSousFamille),
      FLgMaxFamille(ALgMaxFamille), FLgMaxSousFamille(ALgMaxSousFamille)
{
}

// "<Classe> 3A" gives "Classe" and "3A"; "3A" alone gives an empty family and "3A".
void TChampImportFamille::DecouperItem(const QString& AItem, QString& AFamille, QString& ASousFamille)
{
    const QString item = TrimImport(AItem);
    // The first closing bracket ends the family, so "<A>B>C" gives "A" and "B>C".
    const qsizetype fin = item.indexOf(u'>');
    // An opening bracket that is never closed is no family: the whole item becomes the sub-family,
    // bracket included.
    if (item.startsWith(u'<') && fin > 0) {
        AFamille = TrimImport(item.mid(1, fin - 1));
        ASousFamille = TrimImport(item.mid(fin + 1, 255));
    } else {
        AFamille.clear();
        ASousFamille = item;
    }
}

void TChampImportFamille::SetFrom(QString& AVal, TOptionsFormatImportExport* AFormat, bool AAutoCorrection)
{
    // The list first applies the limit for the whole item, the two maximums plus 2 for the
    // brackets. With 30 and 30 that is 62, so under auto-correction 40 and 40 characters between
    // brackets (82 in all) arrive below as 40 and 20.
    inherited::SetFrom(AVal, AFormat, AAutoCorrection);
    // If either maximum is missing, neither part is checked separately.
    if (FLgMaxFamille <= 0 || FLgMaxSousFamille <= 0) return;
    QStringList messages;
    for (QString& item : FVal) {
        QString famille, sousFamille;
        DecouperItem(item, famille, sousFamille);
        const bool familleLongue = famille.size() > FLgMaxFamille;
        const bool sousFamilleLongue = sousFamille.size() > FLgMaxSousFamille;
        if (!familleLongue && !sousFamilleLongue) continue;
        if (AAutoCorrection) {
            // The brackets are written even without a family: a lone sub-family of 40 characters
            // becomes "<>" and its first 30, which DecouperItem again reads as an empty family.
            item = u'<' + famille.left(FLgMaxFamille) + u'>' + sousFamille.left(FLgMaxSousFamille);
            continue;
        }
        // Both parts of an item can be reported, and the messages of all the items go into one
        // exception.
        if (familleLongue) messages.append(MessageTropLongue(famille, FLgMaxFamille));
        if (sousFamilleLongue) messages.append(MessageTropLongue(sousFamille, FLgMaxSousFamille));
    }
    if (!messages.isEmpty())
        throw EExceptionImportStatut(TypeSolutionErreurImportation::SEI_Modification, AVal, messages.join(CRLF));
}

void TChampImportFamille::CreerEtAssocierFamilles(int32_t ARessource)
{
    // A name left by an earlier call would otherwise end up in the family invented for items that
    // name none.
    FNomSousChamp.clear();
    if (!EstComposite()) {
        if (!ValeurEstRenseignee()) return;
        for (int32_t i = 0; i < NombreDeValeurs(); ++i) CreerEtAssocierUneFamille(GetValeur(i), ARessource);
        return;
    }
    for (TChampImportExport* f : FSousChamps) {
        // Sub-fields that are not lists, or that received no value, are passed over.
        auto* liste = dynamic_cast<TChampImportListe*>(f);
        if (!liste || !liste->ValeurEstRenseignee()) continue;
        // Set before the items are handled, because CreerEtAssocierUneFamille may use it to name
        // the family.
        FNomSousChamp = liste->Nom();
        for (int32_t i = 0; i < liste->NombreDeValeurs(); ++i) CreerEtAssocierUneFamille(liste->GetValeur(i), ARessource);
    }
}
