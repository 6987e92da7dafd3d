/*
 * Runs a trial import of delimited text from a stream or the clipboard and keeps, for each row,
 * the cell values with the verdict and message to show beside them. InitSourceImport builds the
 * source from the settings and must run before Simuler, which returns 0 without one. Simuler
 * clears old results, validates the field mapping, then starts the engine on a second mapping
 * where each source column is a plain string field. Raw texts are stored in a row, then pushed
 * through the real import's fields; exceptions and validation codes return through the view's
 * handlers and land on the row or a cell. The view holds this state and the trial import writes to
 * it directly.
 */
#include "baseutilisateurs/import/ViewImportSimulation.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/Stream.h"
#include "core/execution/Progression.h"
#include "security/Chiffreur.h"
#include <QTime>
#include <algorithm>

VW_RESOURCESTRING(SSimuPremiereLigneIgnoree, "Première ligne ignorée");
VW_RESOURCESTRING(SSimuPremieresLignesIgnorees, "%d premières lignes ignorées");
// The %s has no quotes here because the handlers that build the list already quote each name. The
// texts below that quote their %s receive bare labels instead.
VW_RESOURCESTRING(SSimuChampObligatoireNonSpecifie, "Le champ obligatoire %s n'est pas spécifié");
VW_RESOURCESTRING(SSimuChampsObligatoiresNonSpecifies, "Les champs obligatoires %s ne sont pas spécifiés");
VW_RESOURCESTRING(SSimuChampObligatoireVide, "Le champ obligatoire \"%s\" est vide");
VW_RESOURCESTRING(SSimuAuMoinsUnChamp, "Au moins un des champs \"%s\" ne doit pas être vide");
VW_RESOURCESTRING(SSimuChampsComplementaires, "Champ(s) complémentaire(s) \"%s\" manquant(s) ou vide(s)");
VW_RESOURCESTRING(SSimuClasseNecessaire, "Une classe est nécessaire pour importer les groupes");
VW_RESOURCESTRING(SSimuProblemeCorrespondance, "Problème de correspondance");
VW_RESOURCESTRING(SSimuErreurNonRepertoriee, "Erreur non répertoriée. La ligne sera ignorée");
// Arguments go in the order value, actual length, limit, and the Format calls must follow it:
// "DUPONT" against a limit of 5 reads as 6 characters for 5 at most.
VW_RESOURCESTRING(SSimuTropLongue, "La valeur \"%s\" est trop longue (%d caractères pour %d caractères maximum)");
VW_RESOURCESTRING(SSimuTropCourte, "La valeur \"%s\" n'est pas assez longue (%d caractères pour %d caractères minimum)");
VW_RESOURCESTRING(SSimuChaineVide, "Le champ est vide et sera remplacé par la valeur par défaut");
VW_RESOURCESTRING(SSimuEnumere, "La valeur doit appartenir à la liste de valeurs suivantes :");
VW_RESOURCESTRING(SSimuMultiplePasHoraire, "La durée doit être un multiple du pas horaire %s");
VW_RESOURCESTRING(SSimuFormatHeure, "Le format d'heure est incorrect.");
VW_RESOURCESTRING(SSimuExempleHeure, "Exemple correct : %s");
VW_RESOURCESTRING(SSimuFormatEntier, "La valeur \"%s\" n'est pas un nombre entier valide.");
VW_RESOURCESTRING(SSimuFormatReel, "La valeur \"%s\" n'est pas un nombre réel valide.");
VW_RESOURCESTRING(SSimuEspaces, "Les espaces présents au début ou à la fin seront supprimés.");
VW_RESOURCESTRING(SSimuDevient, "\"%s\" devient \"%s\"");
VW_RESOURCESTRING(SFiltreSourceTexte, "Fichier texte");
VW_RESOURCESTRING(SFiltreSourceCSV, "Fichier CSV");
VW_RESOURCESTRING(SFiltreSourceTexteOuCSV, "Fichier texte ou CSV");
VW_RESOURCESTRING(SFiltreSourceAutre, "Autre format texte");

namespace {

const QString CRLF = QStringLiteral("\r\n");
// These keys name the saved options. Renaming one makes settings already stored under the old name
// fall back to the defaults in LireOptions.
const QString CleAvecEntete = QStringLiteral("AVECENTETE");
const QString CleLignesEntete = QStringLiteral("LIGNESENTETE");
const QString CleSeparateur = QStringLiteral("SEPARATEUR");
const QString CleToutVoir = QStringLiteral("TOUTVOIR");
const QString CleMasquerIgnore = QStringLiteral("MASQUERIGNORE");
const QString CleTypeFormat = QStringLiteral("TYPEFORMAT");
// Lines a dry run reads when not everything is to be seen.
constexpr int32_t LignesASimulerParDefaut = 10;

QString Guillemets(const QString& ATexte)
{
    return u'"' + ATexte + u'"';
}

// Both kinds share the same settings object, TViewSourceImportTxt, which is why SetTypeSource
// accepts a switch between them and no other.
bool SourceTexte(TypeSourceImport AType)
{
    return AType == TypeSourceImport::tsiTexteAvecSeparateur || AType == TypeSourceImport::tsiClipboard;
}

} // namespace

// --- text source settings -------------------------------------------------------------------

TViewSourceImportTxt::TViewSourceImportTxt()
{
    // The same values serve as defaults in LireOptions, so a view that never read any options and
    // one that read an empty node agree: one heading line, skipped.
    FAvecEntete = true;
    FNePasImporterXPremieresLignes = 1;
}

// --- rows -----------------------------------------------------------------------------------

TInfosVisualisationLigne::TInfosVisualisationLigne(int32_t ANbCellules) : FCellules(size_t(std::max(ANbCellules, 1))) {}

// All the values of a row share one string, and each cell holds only a start and a length into it.
// A position outside the row is ignored.
void TInfosVisualisationLigne::SetInfosAt(int32_t APosition, const TypeInfosVisualisationCellule& AInfos)
{
    if (APosition < 0 || APosition >= NbCellules()) return;
    TypeCellule& c = FCellules[size_t(APosition)];
    // a value set again is written after the others: cells are set once each in a dry run
    if (AInfos.Valeur.size() > c.Longueur) {
        // The old span is left unused in the buffer, since removing it would shift the start of
        // the cells stored after it.
        c.Debut = int32_t(FTexte.size());
        FTexte.append(AInfos.Valeur);
    } else
        FTexte.replace(c.Debut, AInfos.Valeur.size(), AInfos.Valeur);   // same length: the others stay in place
    // The length is updated last because the test above compares the new value with the old one.
    // Writing "xy" over "abc" leaves "xyc" in the buffer, and the length of 2 is what hides the
    // "c".
    c.Longueur = int32_t(AInfos.Valeur.size());
    c.Solution = AInfos.Solution;
    SetMessage(APosition, AInfos.StrMessage);
}

// Changes the verdict and message but leaves the value, so a problem found after the row was
// filled does not lose the text being shown.
void TInfosVisualisationLigne::UpdateInfosAt(int32_t APosition, TypeSolutionErreurImportation ASolution, const QString& AMessage)
{
    if (APosition < 0 || APosition >= NbCellules()) return;
    FCellules[size_t(APosition)].Solution = ASolution;
    SetMessage(APosition, AMessage);
}

// Only cells that have a message take an entry in the list, at most one each. An empty message
// removes the entry, so a later verdict without text also clears the earlier explanation.
void TInfosVisualisationLigne::SetMessage(int32_t APosition, const QString& AMessage)
{
    const auto it = std::find_if(FMessages.begin(), FMessages.end(), [&](const auto& m) { return m.first == APosition; });
    if (it != FMessages.end()) {
        if (AMessage.isEmpty()) FMessages.erase(it);
        else it->second = AMessage;
    } else if (!AMessage.isEmpty())
        FMessages.emplace_back(APosition, AMessage);
}

// A position outside the row reads as SEI_OK. GetInfosChamp relies on this when CelluleDeColonne
// gives it -1 for an unknown column.
TypeSolutionErreurImportation TInfosVisualisationLigne::GetSolutionAt(int32_t APosition) const
{
    return APosition >= 0 && APosition < NbCellules() ? FCellules[size_t(APosition)].Solution : TypeSolutionErreurImportation::SEI_OK;
}

QString TInfosVisualisationLigne::GetMessageAt(int32_t APosition) const
{
    for (const auto& [position, message] : FMessages)
        if (position == APosition) return message;
    return QString();
}

QString TInfosVisualisationLigne::GetValeurAt(int32_t APosition) const
{
    if (APosition < 0 || APosition >= NbCellules()) return QString();
    const TypeCellule& c = FCellules[size_t(APosition)];
    return FTexte.mid(c.Debut, c.Longueur);
}

// --- the view -------------------------------------------------------------------------------

TViewImportSimulation::TViewImportSimulation(TypeSourceImport ATypeSource)
    : FTypeSource(ATypeSource), FOptionsFormat(NewObject<TOptionsFormatImportExport>())
{
    // For any other source type FViewSource stays null; InitSourceImport then returns at once and
    // Simuler returns 0.
    if (SourceTexte(ATypeSource)) FViewSource.reset(NewObject<TViewSourceImportTxt>());
}

TViewImportSimulation::~TViewImportSimulation() = default;

// Changes only between the two text kinds; any other request is ignored without notice. The
// current source is dropped because its class depends on the kind, so InitSourceImport has to be
// called again before the next trial.
void TViewImportSimulation::SetTypeSource(TypeSourceImport AValeur)
{
    if (!SourceTexte(AValeur) || !SourceTexte(FTypeSource) || AValeur == FTypeSource) return;
    if (FViewSource) FViewSource->SetSource(nullptr);
    FTypeSource = AValeur;
}

void TViewImportSimulation::SetOptionsFormat(std::unique_ptr<TOptionsFormatImportExport, FreeObjectDeleter> AOptions)
{
    // the source points to the options: it goes with them
    if (FViewSource) FViewSource->SetSource(nullptr);
    // The previous options are destroyed by this assignment, so the source must already be gone. A
    // new one is built only by the next InitSourceImport.
    FOptionsFormat = std::move(AOptions);
}

// Only the pointer is kept here. A source built earlier goes on using the stream it was given
// until InitSourceImport runs again.
void TViewImportSimulation::SetFichier(TStream* AStream, const QString& ANomFichier)
{
    FStream = AStream;
    FNomFichier = ANomFichier;
}

QString TViewImportSimulation::GetExtensionSource() const
{
    return FTypeSource == TypeSourceImport::tsiTexteAvecSeparateur ? QStringLiteral("txt") : QString();
}

TypeDefinitionsFiltre TViewImportSimulation::GetFiltreSource(const QString& AExtensionPref) const
{
    if (FTypeSource != TypeSourceImport::tsiTexteAvecSeparateur) return {};
    // Without a preferred extension, the text and CSV filters carry a common group label. With
    // one, the label is empty and the filters stay separate, so that the wanted one can be moved
    // to the front.
    const QString groupe = AExtensionPref.isEmpty() ? LoadResString(SFiltreSourceTexteOuCSV) : QString();
    TypeDefinitionsFiltre r = TypeDefinitionsFiltre::Create(
        {TypeDefinitionFiltre::Create(LoadResString(SFiltreSourceTexte), QStringLiteral(".txt"), groupe),
         TypeDefinitionFiltre::Create(LoadResString(SFiltreSourceCSV), QStringLiteral(".csv"), groupe),
         TypeDefinitionFiltre::Create(LoadResString(SFiltreSourceAutre), QStringLiteral(".*"))},
        false);
    // The extension is accepted with or without its dot: "csv" and ".csv" both put the CSV filter
    // first.
    if (!AExtensionPref.isEmpty())
        r.MettreEnPremierLExtension(AExtensionPref.startsWith(u'.') ? AExtensionPref : u'.' + AExtensionPref);
    return r;
}

// Rebuilds the source from the current settings, so it must be called again after the separator,
// the heading count, the stream or the options change. AEnSimulation decides whether the limit on
// the number of lines applies.
void TViewImportSimulation::InitSourceImport(bool AEnSimulation)
{
    if (!FViewSource) return;
    // The old source goes first, so any early return below leaves none at all rather than one
    // built from outdated settings.
    FViewSource->SetSource(nullptr);
    auto* vue = ViewSourceTxt();
    if (!vue) return;
    // The stored count matters only while the heading option is on. With the option off and a
    // count of 3, no line is treated as heading.
    const int32_t entete = vue->AvecEntete() ? vue->NePasImporterXPremieresLignes() : 0;
    std::unique_ptr<TSourceImportTxt> source;
    if (FTypeSource == TypeSourceImport::tsiTexteAvecSeparateur) {
        if (!FStream) return;
        source = std::make_unique<TSourceImportTxt>(FStream, vue->SeparateurChamps(), entete, FOptionsFormat.get());
    } else if (FTypeSource == TypeSourceImport::tsiClipboard) {
        source = std::make_unique<TSourceImportClipboard>(vue->SeparateurChamps(), entete, FOptionsFormat.get());
    } else {
        return;
    }
    // -1 means no limit. A trial may use it too, when the user asked to see everything.
    source->SetNombreTuple(AEnSimulation ? vue->NombreLignesASimuler() : -1);
    vue->SetSource(std::move(source));
}

void TViewImportSimulation::LireOptions(const TProprietes& ANoeud)
{
    if (auto* vue = ViewSourceTxt()) {
        vue->SetAvecEntete(LireBooleenOption(ANoeud, CleAvecEntete, true));
        // A negative stored count is raised to 0, so -2 is read as no heading line.
        vue->SetNePasImporterXPremieresLignes(std::max(LireEntierOption(ANoeud, CleLignesEntete, 1), 0));
        const int32_t separateur = LireEntierOption(ANoeud, CleSeparateur, TViewSourceImportTxt::SeparateurParDefaut);
        // The separator is stored as a UTF-16 code: 59 gives a semicolon, while 0, a negative
        // number or 70000 cannot be a single QChar and falls back to the default.
        vue->SetSeparateurChamps(separateur > 0 && separateur <= 0xFFFF ? QChar(char16_t(separateur))
                                                                        : QChar(TViewSourceImportTxt::SeparateurParDefaut));
    }
    if (FViewSource) {
        // The option is a yes or no, not a number: true becomes -1, no limit, and false becomes
        // the default of 10 lines.
        FViewSource->SetNombreLignesASimuler(LireBooleenOption(ANoeud, CleToutVoir, false) ? -1 : LignesASimulerParDefaut);
        FViewSource->SetMasquerChampsIgnores(LireBooleenOption(ANoeud, CleMasquerIgnore, false));
    }
    if (FOptionsFormat) FOptionsFormat->LireOptions(ANoeud);
}

void TViewImportSimulation::EcrireOptions(TProprietes& ANoeud)
{
    if (auto* vue = ViewSourceTxt()) {
        ANoeud.Affecter(CleAvecEntete, vue->AvecEntete());
        ANoeud.Affecter(CleLignesEntete, vue->NePasImporterXPremieresLignes());
        ANoeud.Affecter(CleSeparateur, int32_t(vue->SeparateurChamps().unicode()));
    }
    if (FViewSource) {
        // Only the unlimited case is remembered. Any other count is saved as false and comes back
        // as 10 lines.
        ANoeud.Affecter(CleToutVoir, FViewSource->NombreLignesASimuler() == -1);
        ANoeud.Affecter(CleMasquerIgnore, FViewSource->MasquerChampsIgnores());
    }
    // A format type already present in the node is kept; "Texte" is written only when there is
    // none.
    if (!ANoeud.ProprieteExiste(CleTypeFormat)) ANoeud.Affecter(CleTypeFormat, QStringLiteral("Texte"));
    if (FOptionsFormat) FOptionsFormat->EcrireOptions(ANoeud);
}

// This method and the next do nothing: the options this class handles itself go through
// LireOptions and EcrireOptions.
void TViewImportSimulation::LireOptionsTable(const TProprietes&, const QString&) {}

void TViewImportSimulation::EcrireOptionsTable(TProprietes&, const QString&) {}

// Must run before the mapping is validated, because the handlers only add to the counter and to
// the message. Without this reset, a second trial would repeat the missing fields of the first.
void TViewImportSimulation::InitSimulation(TCorrespondanceImport* ACorres)
{
    if (FViewSource)
        if (auto* source = dynamic_cast<TSourceImportTxt*>(FViewSource->Source())) source->SetNbLignesIgnorees(0);
    FCorrespondance = ACorres;
    FOrdreInfos.clear();
    FAvecOrdreInfos = false;
    FListInfosVisualisation.clear();
    FNbChampsObligatoiresManquants = 0;
    FErreursCorrespondance = false;
    FMsgErreurCorrespondance.clear();
}

// Returns the engine's result, or 0 when the import, the mapping or the source is missing. In that
// case nothing is reset and the rows of an earlier trial remain readable.
int32_t TViewImportSimulation::Simuler(TImport* AImport, TCorrespondanceImport* ACorres, IProgression* AProgression)
{
    TSourceImport* source = FViewSource ? FViewSource->Source() : nullptr;
    if (!AImport || !ACorres || !source) return 0;
    AImport->SetEnSimulation(true);
    // The guard takes the import out of simulation mode on every exit, including an exception
    // thrown by one of the handlers. It is declared before the trial import, so that object is
    // destroyed while the mode is still on.
    struct TFin
    {
        TImport* Import;
        ~TFin() { Import->SetEnSimulation(false); }
    } fin{AImport};
    std::unique_ptr<TImportSimulation, FreeObjectDeleter> simulation(
        NewObject<TImportSimulation>(AImport, ACorres, AImport->ContexteImportExport()));
    source->SetProgression(AProgression);
    InitSimulation(ACorres);
    // Validation reports to the mapping handler, which only collects errors. The trial goes on
    // regardless, so the user still sees the rows, and the errors are put on them by
    // ValiderEtTransfererImport.
    AImport->ValiderCorrespondance(ACorres, HandlerCorrespondance());
    return simulation->LancerImportSimulation(source, this, HandlerSimulation());
}

// The pointer refers to a row held by the view and is no longer valid once InitSimulation clears
// the list. Out of range gives null.
const TInfosVisualisationLigne* TViewImportSimulation::Ligne(int32_t APosition) const
{
    if (APosition < 0 || APosition >= GetNbLignes()) return nullptr;
    return &FListInfosVisualisation[size_t(APosition)];
}

// Cell 0 stands for the whole line, so columns start at 1: the first column, at order 0, is in
// cell 1. An unknown name gives -1, which the row methods ignore or read as empty.
int32_t TViewImportSimulation::CelluleDeColonne(const QString& AColonne) const
{
    const auto i = FOrdreInfos.constFind(AColonne);
    return i == FOrdreInfos.constEnd() ? -1 : int32_t(*i) + 1;
}

// ARow counts from 1 here: 1 is the first stored row and 0 finds none. The three outputs are reset
// first, so a caller gets an empty, correct-looking cell when there is nothing to show.
void TViewImportSimulation::GetInfosChamp(const QString& AChampSource, int32_t ARow, QString& AValeur,
                                          TypeSolutionErreurImportation& ASolution, QString& AMessage) const
{
    AValeur.clear();
    ASolution = TypeSolutionErreurImportation::SEI_OK;
    AMessage.clear();
    const TInfosVisualisationLigne* ligne = Ligne(ARow - 1);
    if (!FAvecOrdreInfos || !ligne) return;
    const int32_t cellule = CelluleDeColonne(AChampSource);
    AValeur = ligne->GetValeurAt(cellule);
    // A verdict on the whole line takes precedence over the cell's own. If cell 0 is marked as
    // ignored, every column of that row reports it with the same message, while the value remains
    // that of the column.
    const int32_t source = ligne->GetSolutionAt(0) != TypeSolutionErreurImportation::SEI_OK ? 0 : cellule;
    ASolution = ligne->GetSolutionAt(source);
    AMessage = ligne->GetMessageAt(source);
}

// ARow is a position counted from 0. An empty column name targets the whole line, whereas an
// unknown one gives cell -1 and changes nothing.
void TViewImportSimulation::SetInfosChamp(const QString& AChampSource, int32_t ARow, TypeSolutionErreurImportation ASolution,
                                          const QString& AMessage)
{
    MettreAJour(ARow, AChampSource.isEmpty() ? 0 : CelluleDeColonne(AChampSource), ASolution, AMessage);
}

void TViewImportSimulation::MettreAJour(int32_t ARow, int32_t ACellule, TypeSolutionErreurImportation ASolution,
                                        const QString& AMessage)
{
    if (ARow < 0 || ARow >= GetNbLignes()) return;
    FListInfosVisualisation[size_t(ARow)].UpdateInfosAt(ACellule, ASolution, AMessage);
}

// Returns an empty string when there is no cipher, when the key is absent, or when decryption
// fails or throws. A caller cannot tell these cases apart from a missing value.
QString TViewImportSimulation::LireProprieteChiffree(const TProprietes& AProprietes, const QString& ACle) const
{
    IChiffreur* chiffreur = FOptionsFormat ? FOptionsFormat->Chiffreur() : nullptr;
    if (!chiffreur || !AProprietes.ProprieteExiste(ACle)) return {};
    QByteArray clair;
    try {
        if (!chiffreur->TryDechiffrer(AProprietes.GetBlob(ACle), clair)) return {};
    } catch (const std::exception&) {
        return {};
    }
    return QString::fromUtf8(clair);
}

void TViewImportSimulation::EcrireProprieteChiffree(TProprietes& AProprietes, const QString& ACle, const QString& AValeur) const
{
    // The old value is removed before anything else, so saving an empty value deletes the
    // property. Without a cipher the property also ends up absent, and the text is not written in
    // clear.
    AProprietes.Supprimer(ACle, false);
    IChiffreur* chiffreur = FOptionsFormat ? FOptionsFormat->Chiffreur() : nullptr;
    if (AValeur.isEmpty() || !chiffreur) return;
    const QByteArray bloc = chiffreur->Chiffrer(AValeur.toUtf8());
    AProprietes.AjouterBlob(ACle, bloc.constData(), int32_t(bloc.size()));
}

// Position, counted from 0, of the first row that is not a heading. With two heading lines, rows 0
// and 1 are headings and the result is 2.
int32_t TViewImportSimulation::PremiereLigneDonnees() const
{
    return FViewSource && FViewSource->AvecEntete() ? std::max(FViewSource->NePasImporterXPremieresLignes(), 0) : 0;
}

QString TViewImportSimulation::LibelleParPath(const QString& APath) const
{
    const QString libelle = FViewTable ? FViewTable->GetLibelleChampParNom(APath, true) : QString();
    if (!libelle.isEmpty()) return libelle;
    // a field without a row: its own name rather than nothing
    return APath.mid(APath.lastIndexOf(u'~') + 1);
}

QString TViewImportSimulation::LibelleChamp(const TChampImportExport* AChamp) const
{
    return AChamp ? LibelleParPath(AChamp->GetPath()) : QString();
}

// Describes a child of a missing composite field, calling itself for nested ones. A simple field
// is named only if it or its direct composite parent is mandatory; otherwise the result is empty
// and callers skip it.
QString TViewImportSimulation::DescriptionFils(const TChampImportExport* AChamp) const
{
    if (!AChamp->EstComposite()) {
        const TChampImportExport* pere = AChamp->PereComposite();
        return AChamp->EstObligatoire() || (pere && pere->EstObligatoire()) ? LibelleChamp(AChamp) : QString();
    }
    QStringList descriptions;
    for (const TChampImportExport* f : AChamp->GetListeSousChamps()) {
        const QString d = DescriptionFils(f);
        if (d.isEmpty()) continue;
        // An optional composite is represented by the first child that has a description. A
        // mandatory one collects them all and joins them as alternatives.
        if (!AChamp->EstObligatoire()) return d;
        descriptions.append(d);
    }
    return descriptions.join(QStringLiteral(" ou "));
}

// With mandatory direct children, only those are listed, separated by commas, because all are
// needed. With none, the children are offered as alternatives: two simple fields A and B give "A
// ou B".
QString TViewImportSimulation::DescriptionChampManquant(const TChampImportExport* AChamp) const
{
    if (!AChamp->EstComposite() || !AChamp->EstObligatoire()) return LibelleChamp(AChamp);
    const bool avecObligatoires = AChamp->AUnFilsDirectObligatoire();
    QStringList descriptions;
    for (const TChampImportExport* f : AChamp->GetListeSousChamps()) {
        if (avecObligatoires && !f->EstObligatoire()) continue;
        const QString d = DescriptionFils(f);
        if (!d.isEmpty()) descriptions.append(d);
    }
    return descriptions.join(avecObligatoires ? QStringLiteral(", ") : QStringLiteral(" ou "));
}

// Gives the cells of all the columns mapped to the field. Columns without a cell are left out, so
// the list may be empty, and a caller looping over it then marks nothing.
QList<int32_t> TViewImportSimulation::CellulesDe(const TObject* ASender) const
{
    QList<int32_t> r;
    const auto* champ = dynamic_cast<const TChampImportExport*>(ASender);
    if (!champ || !FCorrespondance) return r;
    for (const QString& c : FCorrespondance->ChampsSourceOf(champ)) {
        const int32_t i = CelluleDeColonne(c);
        if (i > 0) r.append(i);
    }
    return r;
}

// Falls back to cell 0 when the sender is null, is not a field or has no known column, so that the
// message appears on the whole line instead of being lost.
int32_t TViewImportSimulation::CelluleDe(const TObject* ASender) const
{
    const auto* champ = dynamic_cast<const TChampImportExport*>(ASender);
    if (!champ || !FCorrespondance) return 0;
    const int32_t i = CelluleDeColonne(FCorrespondance->ChampSourceOf(champ));
    return i > 0 ? i : 0;
}

void TViewImportSimulation::HandlerErreurImportCorrespondance(TypeCodeValidationImportExport ACode, TObject* ASender,
                                                              const EExceptionImportExport*, int32_t, const QStringList&)
{
    // Any code counts as a mapping error, but only a missing mandatory field adds to the counter
    // and to the list of names. The flag is therefore needed beside the counter.
    FErreursCorrespondance = true;
    if (ACode != CodesImportExport::ChampObligatoireManquant) return;
    ++FNbChampsObligatoiresManquants;
    const auto* champ = dynamic_cast<const TChampImportExport*>(ASender);
    if (!FMsgErreurCorrespondance.isEmpty()) FMsgErreurCorrespondance += QStringLiteral(", ");
    FMsgErreurCorrespondance += Guillemets(champ ? DescriptionChampManquant(champ) : QString());
}

// Turns an exception into a verdict and a text on the row. The first matching type wins, so a
// class derived from one tested here must be tested before it, or its own wording is never
// reached.
void TViewImportSimulation::InterpreterException(const TObject* ASender, const EExceptionImportExport* AExcept, int32_t ARow)
{
    using S = TypeSolutionErreurImportation;
    const auto* statut = dynamic_cast<const EExceptionImportStatut*>(AExcept);
    // An exception that carries no verdict condemns the whole line, with its own text if there is
    // one and a general sentence otherwise.
    if (!statut) {
        if (AExcept) MettreAJour(ARow, 0, S::SEI_PasDeSolution, AExcept->Message());
        else MettreAJour(ARow, 0, S::SEI_PasDeSolution, LoadResString(SSimuErreurNonRepertoriee) + CRLF);
        return;
    }
    const S solution = statut->Solution();
    const int32_t cellule = CelluleDe(ASender);
    const QString& valeur = statut->Valeur();
    if (const auto* e = dynamic_cast<const EExceptionImportExportChaineTropLongue*>(statut)) {
        MettreAJour(ARow, cellule, solution, Format(LoadResString(SSimuTropLongue), valeur, int32_t(valeur.size()), e->FLongueurMax));
    } else if (const auto* e = dynamic_cast<const EExceptionImportExportChaineTropCourte*>(statut)) {
        MettreAJour(ARow, cellule, solution, Format(LoadResString(SSimuTropCourte), valeur, int32_t(valeur.size()), e->FLongueurMin));
    } else if (dynamic_cast<const EExceptionImportExportHorsBornes*>(statut)) {
        // the exception's text is that sentence and the bounds
        MettreAJour(ARow, cellule, solution, statut->Message());
    } else if (dynamic_cast<const EExceptionImportExportChaineObligatoireVide*>(statut)) {
        // The sender may be the string field that stands for a column. The real field is found
        // again through that column so the message shows its label; if there is none, the sender's
        // own label is used.
        const auto* simule = dynamic_cast<const TChampImportExport*>(ASender);
        const TChampImportExport* reel =
            simule && FCorrespondance ? FCorrespondance->GetAssocie(FCorrespondance->ChampSourceOf(simule)) : nullptr;
        MettreAJour(ARow, 0, solution, Format(LoadResString(SSimuChampObligatoireVide), LibelleChamp(reel ? reel : simule)));
    } else if (dynamic_cast<const EExceptionImportExportChaineVide*>(statut)) {
        MettreAJour(ARow, cellule, solution, LoadResString(SSimuChaineVide));
    } else if (dynamic_cast<const EExceptionImportExportEnumere*>(statut)) {
        MettreAJour(ARow, cellule, solution, LoadResString(SSimuEnumere) + CRLF + valeur);
    } else if (dynamic_cast<const EExceptionImportExportDureeIncorrecte*>(statut)) {
        MettreAJour(ARow, cellule, solution, statut->Message());
    } else if (const auto* e = dynamic_cast<const EExceptionImportExportDureeMultiplePasHoraire*>(statut)) {
        MettreAJour(ARow, cellule, solution, Format(LoadResString(SSimuMultiplePasHoraire), e->FPasHoraire));
    } else if (dynamic_cast<const EExceptionImportExportFormatDate*>(statut)) {
        MettreAJour(ARow, cellule, solution, statut->Message());
    } else if (dynamic_cast<const EExceptionImportExportFormatTime*>(statut)) {
        MettreAJour(ARow, cellule, solution,
                    LoadResString(SSimuFormatHeure) + CRLF
                        + Format(LoadResString(SSimuExempleHeure), QTime::currentTime().toString(QStringLiteral("HH:mm"))));
    } else if (dynamic_cast<const EExceptionImportExportFormatEntier*>(statut)) {
        MettreAJour(ARow, cellule, solution, Format(LoadResString(SSimuFormatEntier), valeur));
    } else if (dynamic_cast<const EExceptionImportExportFormatDouble*>(statut)) {
        MettreAJour(ARow, cellule, solution, Format(LoadResString(SSimuFormatReel), valeur));
    } else if (dynamic_cast<const EExceptionImportExportTrim*>(statut)) {
        MettreAJour(ARow, cellule, solution,
                    LoadResString(SSimuEspaces) + CRLF + Format(LoadResString(SSimuDevient), valeur, TrimImport(valeur)));
    } else {
        // A verdict that prevents the line from being imported goes on cell 0, where it covers all
        // columns. Milder ones stay on the column concerned, provided there is a sender to locate
        // it.
        const bool ligne = solution == S::SEI_PasDeSolution || solution == S::SEI_ImportImpossible || !ASender;
        MettreAJour(ARow, ligne ? 0 : cellule, solution, statut->Message());
    }
}

void TViewImportSimulation::HandlerErreurImportSimulation(TypeCodeValidationImportExport ACode, TObject* ASender,
                                                          const EExceptionImportExport* AExcept, int32_t ANumeroTuple,
                                                          const QStringList& AListeChamps)
{
    using S = TypeSolutionErreurImportation;
    namespace C = CodesImportExport;
    const auto libelles = [this](const QStringList& APaths, const QString& ASeparateur) {
        QStringList r;
        for (const QString& p : APaths) r.append(LibelleParPath(p));
        return r.join(ASeparateur);
    };
    // The number is used as a position from 0 unless a case below subtracts 1 itself.
    int32_t row = ANumeroTuple;
    switch (ACode) {
    case C::ChampObligatoireManquant:
        // Several paths mean that one filled field among them would be enough, hence the different
        // sentence. A single field is named from the sender if there is one, otherwise from the
        // list.
        if (AListeChamps.size() > 1)
            MettreAJour(row, 0, S::SEI_PasDeSolution, Format(LoadResString(SSimuAuMoinsUnChamp), libelles(AListeChamps, QStringLiteral(", "))));
        else
            MettreAJour(row, 0, S::SEI_PasDeSolution,
                        Format(LoadResString(SSimuChampObligatoireVide),
                               ASender ? LibelleChamp(dynamic_cast<const TChampImportExport*>(ASender))
                                       : libelles(AListeChamps, QStringLiteral(", "))));
        return;
    case C::GroupeIncomplet: {
        const QString message = Format(LoadResString(SSimuChampsComplementaires), libelles(AListeChamps, QStringLiteral(", ")));
        // Each mapped column of the group gets the message, since the user may correct the problem
        // in any of them.
        for (int32_t cellule : CellulesDe(ASender)) MettreAJour(row, cellule, S::SEI_AIgnorer, message);
        return;
    }
    case C::ChampDeGroupeObligatoireVide:
        MettreAJour(row, CelluleDe(ASender), S::SEI_AIgnorer,
                    Format(LoadResString(SSimuChampObligatoireVide), LibelleChamp(dynamic_cast<const TChampImportExport*>(ASender))));
        return;
    case C::ExceptionChamp: InterpreterException(ASender, AExcept, row); return;
    case C::AucunChampDuGroupeAssocie:
        // Recorded as a mapping error rather than on this row, because a group with no mapped
        // field concerns all the data rows. ValiderEtTransfererImport then reports it on each of
        // them.
        ++FNbChampsObligatoiresManquants;
        FErreursCorrespondance = true;
        if (!FMsgErreurCorrespondance.isEmpty()) FMsgErreurCorrespondance += QStringLiteral(", ");
        FMsgErreurCorrespondance += Guillemets(libelles(AListeChamps, QStringLiteral(" ou ")));
        return;
    case C::CorrespondanceIncomplete: throw EExceptionImportExport(LoadResString(SSimuProblemeCorrespondance));
    case C::LectureTupleEnErreur:
        // the engine counts tuples from 1, and no row was made for a line it could not read
        row = ANumeroTuple - 1;
        // Rows are added until this position exists, otherwise MettreAJour would drop the mark. If
        // tuple 5 fails while 3 rows exist, the position is 4 and two rows are added, each with a
        // cell for the line and one for each column known so far.
        if (row < 0) return;
        while (GetNbLignes() <= row) FListInfosVisualisation.emplace_back(FAvecOrdreInfos ? int32_t(FOrdreInfos.size()) + 1 : 1);
        MettreAJour(row, 0, S::SEI_PasDeSolution, QString());
        return;
    case C::TupleSansValeursObligatoires:
        MettreAJour(ANumeroTuple - 1, 0, S::SEI_PasDeSolution,
                    Format(LoadResString(SSimuChampObligatoireVide), LibelleChamp(dynamic_cast<const TChampImportExport*>(ASender))));
        return;
    case C::TupleRefuse: MettreAJour(ANumeroTuple - 1, 0, S::SEI_PasDeSolution, QString()); return;
    case C::ConseilMotDePasse: MettreAJour(row, CelluleDe(ASender), S::SEI_AIgnorer, AListeChamps.join(CRLF)); return;
    case C::MessagesLigne:
        if (!AListeChamps.isEmpty()) MettreAJour(row, 0, S::SEI_PasDeSolution, AListeChamps.join(CRLF));
        return;
    case C::ConseilChamp: MettreAJour(row, CelluleDe(ASender), S::SEI_Conseil, AListeChamps.join(CRLF)); return;
    case C::ClasseManquantePourGroupes:
        MettreAJour(row, CelluleDe(ASender), S::SEI_AIgnorer, LoadResString(SSimuClasseNecessaire));
        return;
    // An unknown code throws instead of being ignored, so a new validation code needs its own case
    // above.
    default: throw EExceptionImportExport(LoadResString(SSimuErreurNonRepertoriee));
    }
}

TypeHandlerImportExport TViewImportSimulation::HandlerSimulation()
{
    // The lambda captures the view by pointer, so the view must outlive any import that still
    // holds the handler.
    return [this](TypeCodeValidationImportExport ACode, TObject* ASender, const EExceptionImportExport* AErreur,
                  int32_t ANumeroTuple, const QStringList& AChamps) {
        HandlerErreurImportSimulation(ACode, ASender, AErreur, ANumeroTuple, AChamps);
    };
}

TypeHandlerImportExport TViewImportSimulation::HandlerCorrespondance()
{
    return [this](TypeCodeValidationImportExport ACode, TObject* ASender, const EExceptionImportExport* AErreur,
                  int32_t ANumeroTuple, const QStringList& AChamps) {
        HandlerErreurImportCorrespondance(ACode, ASender, AErreur, ANumeroTuple, AChamps);
    };
}

// --- the dry-run import ---------------------------------------------------------------------

TImportSimulation::TImportSimulation(TImport* AImportASimuler, TCorrespondanceImport* ACorrespondance,
                                     const TypeContexteImportExport& AContexte)
    : inherited(AImportASimuler ? AImportASimuler->BaseXi() : nullptr, AContexte), FImportASimuler(AImportASimuler),
      FCorrespondance(ACorrespondance), FCorrespondanceSimu(std::make_unique<TCorrespondanceImport>(true))
{
}

TImportSimulation::~TImportSimulation() = default;

// Creates one string field per source column, named after it and in the same order. ValiderTuple
// depends on both: the name finds the real field in the real mapping, and the order gives the
// cell.
void TImportSimulation::DeclarerChamps()
{
    if (!FCorrespondance) return;
    for (int32_t i = 0; i < FCorrespondance->NbChampsSources(); ++i) {
        const QString colonne = FCorrespondance->GetChampSource(i);
        auto* champ = new TChampImportString(colonne, false);
        AjouterChamp(champ);
        FCorrespondanceSimu->Associer(colonne, champ);
    }
}

void TImportSimulation::InitialiserImport(TCorrespondanceImport*)
{
    // The mapping received is the one made of string fields. The real import must be given its
    // own, or it would not find its fields.
    FImportASimuler->InitialiserImport(FCorrespondance);
}

void TImportSimulation::FinaliserImport()
{
    FImportASimuler->FinaliserImport();
}

int32_t TImportSimulation::LancerImportSimulation(TSourceImport* ASource, TViewImportSimulation* AViewSource,
                                                  const TypeHandlerImportExport& AHandlerErreur)
{
    // The options and the view must be set before LancerImport, because ValiderTuple uses both for
    // every tuple.
    FOptions = ASource->GetOptionsFormat();
    FViewSimulation = AViewSource;
    return LancerImport(ASource, FCorrespondanceSimu.get(), AHandlerErreur);
}

// Handles one tuple, whose number counts from 1. It returns true even when the line has errors:
// they are recorded on the row, and the trial continues with the next line.
bool TImportSimulation::ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport*, const TypeHandlerImportExport& AHandler)
{
    TViewImportSimulation& vue = *FViewSimulation;
    const int32_t nbChamps = GetNbChamps();
    // The column order is noted once, on the first tuple. It has to precede any error report,
    // since CelluleDeColonne finds nothing without it.
    if (!vue.FAvecOrdreInfos) {
        vue.FAvecOrdreInfos = true;
        for (int32_t i = 0; i < nbChamps; ++i) vue.FOrdreInfos.insert(GetChamp(i)->Nom(), uint32_t(i));
    }
    FImportASimuler->InitialiserChamps();
    // One more cell than there are columns, the first being for the line itself: 3 columns make 4
    // cells.
    vue.FListInfosVisualisation.emplace_back(nbChamps + 1);
    const int32_t position = vue.GetNbLignes() - 1;
    TInfosVisualisationLigne& ligne = vue.FListInfosVisualisation.back();
    const TViewImportSource* source = vue.ViewSource();
    const int32_t entete = source && source->AvecEntete() ? source->NePasImporterXPremieresLignes() : 0;
    const bool ligneEntete = ANumeroLigne <= entete;
    // The real field of each column is looked up once and reused for the following tuples. The
    // entry is null for a column that is not mapped to an import field.
    if (!FReelsConnus || FReels.size() != size_t(nbChamps)) {
        FReels.assign(size_t(nbChamps), nullptr);
        for (int32_t i = 0; i < nbChamps; ++i)
            FReels[size_t(i)] = FCorrespondance ? dynamic_cast<TChampImport*>(FCorrespondance->GetAssocie(GetChamp(i)->Nom())) : nullptr;
        FReelsConnus = true;
    }
    const std::vector<TChampImport*>& reels = FReels;
    qsizetype longueur = 0;
    // The row keeps its texts in one string, so the total length is counted before copying: "Ab",
    // "" and "Cde" need 5 characters.
    for (int32_t i = 0; i < nbChamps; ++i) longueur += static_cast<TChampImportString*>(GetChamp(i))->Val().size();
    ligne.ReserverTexte(longueur);
    for (int32_t i = 0; i < nbChamps; ++i) {
        auto* simule = static_cast<TChampImportString*>(GetChamp(i));
        TChampImport* reel = reels[size_t(i)];
        ligne.SetInfosAt(i + 1, TypeInfosVisualisationCellule{simule->Val(), TypeSolutionErreurImportation::SEI_OK, QString()});
        // The value has already been stored, so unmapped columns and heading lines are displayed
        // too; they are just not converted.
        if (!reel || ligneEntete) continue;
        try {
            // A copy is passed, so whatever SetFrom does with its text, the string field keeps the
            // value as read.
            QString texte = simule->Val();
            reel->SetFrom(texte, FOptions, false);
        } catch (const EExceptionImportStatut& e) {
            // The string field is sent as the sender, which lets the handler look for the column.
            // The loop then goes on, so one line can show errors in several columns.
            if (AHandler) AHandler(CodesImportExport::ExceptionChamp, simule, &e, position, {});
        } catch (const std::exception& e) {
            vue.MettreAJour(position, 0, TypeSolutionErreurImportation::SEI_PasDeSolution, TexteException(e));
        }
    }
    if (ligneEntete) {
        // Heading rows stop here and never reach the real import's checks. With two heading lines,
        // both rows carry the plural sentence with the number 2.
        ligne.UpdateInfosAt(0, TypeSolutionErreurImportation::SEI_NonTraite,
                            entete == 1 ? LoadResString(SSimuPremiereLigneIgnoree)
                                        : Format(LoadResString(SSimuPremieresLignesIgnorees), entete));
        return true;
    }
    // A separate pass, started only after all columns have been converted, so a check that looks
    // at another field does not depend on the column order.
    for (TChampImport* reel : reels)
        if (reel) reel->VerificationDependances(AHandler, position);
    try {
        FImportASimuler->ValiderTuple(ANumeroLigne, FCorrespondance, AHandler);
    } catch (const EExceptionImportStatut& e) {
        // There is no sender because the failure concerns the whole tuple; CelluleDe then gives
        // cell 0.
        if (AHandler) AHandler(CodesImportExport::ExceptionChamp, nullptr, &e, position, {});
    } catch (const std::exception& e) {
        vue.MettreAJour(position, 0, TypeSolutionErreurImportation::SEI_PasDeSolution, TexteException(e));
    }
    return true;
}

// Transfers nothing: the real import's transfer is not called, and only the collected mapping
// errors are copied to the rows.
void TImportSimulation::ValiderEtTransfererImport(const TypeHandlerImportExport&, TCorrespondanceImport*)
{
    TViewImportSimulation& vue = *FViewSimulation;
    if (!vue.FErreursCorrespondance && vue.FNbChampsObligatoiresManquants <= 0) return;
    const QString message = Format(LoadResString(vue.FNbChampsObligatoiresManquants == 1 ? SSimuChampObligatoireNonSpecifie
                                                                                         : SSimuChampsObligatoiresNonSpecifies),
                                   vue.FMsgErreurCorrespondance);
    // Starts after the heading rows, which keep their "ignored" message. On the others, this
    // verdict replaces whatever cell 0 held, because a missing mandatory field blocks the line
    // whatever its content.
    for (int32_t r = vue.PremiereLigneDonnees(); r < vue.GetNbLignes(); ++r)
        vue.MettreAJour(r, 0, TypeSolutionErreurImportation::SEI_ImportImpossible, message);
}
