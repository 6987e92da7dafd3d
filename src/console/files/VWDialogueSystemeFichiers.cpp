/*
 * Shows the local open, save and folder dialogs on top of Qt's, driven by a bit mask of options
 * and by filter strings that are converted for Qt. The mask is first turned into a structure
 * through a table; one shared helper then sets up the open and save dialogs, and one shared check
 * decides whether a choice is accepted. The open dialog runs that check before it closes, whereas
 * the save dialog is shown again after a refusal. The chooser classes at the end adapt these
 * functions to the choosers' interface and add the reading, writing and testing of local files.
 * Cancelling and failing are reported by a false result, not by an exception.
 */
#include "console/files/VWDialogueSystemeFichiers.h"

#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/forms/VWControlsUtils.h"
#include "CommunProduits/Affichage/saisie/CheckBoxSaveDialog.h"
#include "application/ApplicationVelloria.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/system/DossiersDuSysteme.h"
#include "core/system/File.h"
#include "core/system/Path.h"
#include "core/text/UtilitairesChaines.h"
#include "security/FichierProtege.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

// These texts replace Qt's own labels; an ampersand marks the letter used as the keyboard
// shortcut.
VW_RESOURCESTRING(SDlgLocFichiers, "Fichiers");
VW_RESOURCESTRING(SDlgLocRegarderDans, "Regarder dans :");
VW_RESOURCESTRING(SDlgLocNomFichier, "Nom du fichier :");
VW_RESOURCESTRING(SDlgLocTypeFichier, "Type de fichier :");
VW_RESOURCESTRING(SDlgLocOuvrir, "&Ouvrir");
VW_RESOURCESTRING(SDlgLocEnregistrer, "&Enregistrer");
VW_RESOURCESTRING(SDlgLocChoisir, "&Choisir");
VW_RESOURCESTRING(SDlgLocAnnuler, "&Annuler");
VW_RESOURCESTRING(SDlgLocEnregistrerLesFichiers, "Enregistrer les fichiers");
VW_RESOURCESTRING(SDlgLocSous, "sous");
// The folder takes the place of %s in this message, and the file in the three that follow. Each
// text must keep exactly one, as one value is passed to Format.
VW_RESOURCESTRING(SDlgLocCheminInexistant, "%s\r\nLe chemin n'existe pas.\r\nVérifiez le chemin et réessayez.");
VW_RESOURCESTRING(SDlgLocFichierInexistant, "%s\r\nFichier introuvable.\r\nVérifiez le nom du fichier et réessayez.");
VW_RESOURCESTRING(SDlgLocFichierLectureSeule, "%s\r\nCe fichier est en lecture seule.\r\nChoisissez un autre nom.");
VW_RESOURCESTRING(SDlgLocCreerFichier, "%s\r\nCe fichier n'existe pas.\r\nVoulez-vous le créer ?");

namespace {

// Bits that map to nothing here: read-only, hide read-only, help, no network button, no long
// names, old style, include notify, enable sizing; and those whose behaviour is already Qt's
// (no change of the current folder, no validation, share-aware, no test file, not added to the
// recent files: Qt's dialogs do none of these).
struct TLigneOption
{
    uint32_t Bit;
    // A plain function pointer is enough because the lambdas of the table capture nothing.
    void (*Appliquer)(TypeOptionsDialogueFichiers&);
};
// A bit without a row here is accepted and has no effect. To support another option, add its field
// to the structure and a row to this table; the loop that reads it does not change.
const TLigneOption TableOptions[] = {
    {OptionsDialogueFichiers::ConfirmerEcrasement, [](TypeOptionsDialogueFichiers& o) { o.ConfirmerEcrasement = true; }},
    {OptionsDialogueFichiers::MultiSelection, [](TypeOptionsDialogueFichiers& o) { o.MultiSelection = true; }},
    {OptionsDialogueFichiers::CheminDoitExister, [](TypeOptionsDialogueFichiers& o) { o.CheminDoitExister = true; }},
    {OptionsDialogueFichiers::FichierDoitExister, [](TypeOptionsDialogueFichiers& o) { o.FichierDoitExister = true; }},
    {OptionsDialogueFichiers::DemanderCreation, [](TypeOptionsDialogueFichiers& o) { o.DemanderCreation = true; }},
    {OptionsDialogueFichiers::PasDeRetourLectureSeule, [](TypeOptionsDialogueFichiers& o) { o.PasDeRetourLectureSeule = true; }},
    {OptionsDialogueFichiers::PasDeResolutionLiens,
     [](TypeOptionsDialogueFichiers& o) { o.Qt |= QFileDialog::DontResolveSymlinks; }},
    {OptionsDialogueFichiers::ForcerFichiersCaches, [](TypeOptionsDialogueFichiers& o) { o.FichiersCaches = true; }},
};

// Held in a function's static so that it is built at first use, whatever the order in which the
// program's files are initialised. The reference lets DefinirDossierSubstitut replace it.
TDossierSubstitutFichiers& DossierSubstitut()
{
    static TDossierSubstitutFichiers d;   // NOLINT: a test hook, empty in the program
    return d;
}

// The choosers at the end of the file pass no owner, so their dialogs are attached to the window
// GetFichePremierPlan gives.
QWidget* Parent(QWidget* AOwner)
{
    return AOwner ? AOwner : GetFichePremierPlan();
}

// The checks of ours that the bits ask for, on the chosen files; false keeps the dialog open.
bool VerifierChoix(const QStringList& AFichiers, const TypeOptionsDialogueFichiers& AOptions, bool ASauvegarde)
{
    // The first refusal ends the loop, so at most one information box is shown for each attempt,
    // even with several files chosen.
    for (const QString& f : AFichiers) {
        const QFileInfo i(f);
        if (AOptions.CheminDoitExister && !QFileInfo(i.absolutePath()).isDir()) {
            MessageInformationSansTitre(Format(LoadResString(SDlgLocCheminInexistant), {i.absolutePath()}));
            return false;
        }
        // Applies to opening only: when saving, a file that does not exist yet is the normal case.
        if (!ASauvegarde && AOptions.FichierDoitExister && !i.exists()) {
            MessageInformationSansTitre(Format(LoadResString(SDlgLocFichierInexistant), {f}));
            return false;
        }
        // The existence test is needed because Qt reports a missing file as not writable, which
        // would refuse a new name as read-only.
        if (AOptions.PasDeRetourLectureSeule && i.exists() && !i.isWritable()) {
            MessageInformationSansTitre(Format(LoadResString(SDlgLocFichierLectureSeule), {f}));
            return false;
        }
        // The question comes last, so it is asked only about a file that passed the other checks.
        // Any answer but yes keeps the dialog open.
        if (AOptions.DemanderCreation && !i.exists() &&
            MessageConfirmation(Format(LoadResString(SDlgLocCreerFichier), {f}), QString()) != mrYes)
            return false;
    }
    return true;
}

// Qt's open dialog, which keeps itself open while our checks refuse the choice.
class TDialogueOuverture : public QFileDialog
{
public:
    TDialogueOuverture(QWidget* AParent, TypeOptionsDialogueFichiers AOptions) : QFileDialog(AParent), FOptions(AOptions) {}
    void accept() override
    {
        // A folder skips the checks and goes to Qt's accept, which enters it when files are being
        // chosen; checking it as a file would get in the way of moving around by typing a folder's
        // name.
        if (!selectedFiles().isEmpty() && !QFileInfo(selectedFiles().constFirst()).isDir() &&
            !VerifierChoix(selectedFiles(), FOptions, false))
            return;
        QFileDialog::accept();
    }

private:
    TypeOptionsDialogueFichiers FOptions;
};

// Sets up what the open and save dialogs have in common. The accept and file modes must be set
// before the call, because the French label of the accept button depends on them, and empty
// arguments leave Qt's or the French default in place.
void Preparer(QFileDialog& ADialogue, const QString& ANomFile, const QString& AFilter, const QString& AInitialRep,
              const QString& ATitre, const QString& ALabelButton, const TypeOptionsDialogueFichiers& AOptions)
{
    FranciserDialogueFichiers(ADialogue);
    const QStringList filtres = ConvertirFiltreQt(AFilter);
    if (!filtres.isEmpty()) ADialogue.setNameFilters(filtres);
    // the proposed name's folder wins over the initial one
    const QFileInfo propose(ANomFile);
    // Only a name with a slash carries a folder: /tmp/a/x.csv opens on /tmp/a, while x.csv alone
    // leaves the choice to AInitialRep. Without this test, absolutePath would give the current
    // folder for x.csv and the initial one would never be used.
    QString dossier = ANomFile.contains(u'/') ? propose.absolutePath() : QString();
    if (dossier.isEmpty() && !AInitialRep.isEmpty()) dossier = AInitialRep;
    if (!dossier.isEmpty()) ADialogue.setDirectory(dossier);
    // Done after setDirectory, as the bare name is looked up in the dialog's folder. A proposal
    // that ends with a slash has no file name and only sets the folder.
    if (!propose.fileName().isEmpty()) ADialogue.selectFile(propose.fileName());
    if (!ATitre.isEmpty()) ADialogue.setWindowTitle(ATitre);
    // Comes after FranciserDialogueFichiers, which would otherwise overwrite the caller's label.
    if (!ALabelButton.isEmpty()) ADialogue.setLabelText(QFileDialog::Accept, ALabelButton);
    ADialogue.setOptions(ADialogue.options() | AOptions.Qt);
    // Qt asks before overwriting by default, so it is the absence of our bit that has to be passed
    // on.
    if (!AOptions.ConfirmerEcrasement) ADialogue.setOption(QFileDialog::DontConfirmOverwrite);
    if (AOptions.FichiersCaches) ADialogue.setFilter(ADialogue.filter() | QDir::Hidden);
}

// The common path of all the saves. AChecked may be null, which means no check boxes; otherwise it
// gives their initial states and receives the final ones. On a cancel, neither ANomFile nor
// AChecked is touched.
bool Sauvegarder(QString& ANomFile, const QString& AFilter, const QString& AExtension, const QString& AInitialRep,
                 const QString& ATitre, const QString& ALabelButton, uint32_t AOptions, QWidget* AOwner,
                 const QString& AGBTitre, const QStringList& ATitres, QList<bool>* AChecked)
{
    const TypeOptionsDialogueFichiers options = TraduireOptionsDialogueFichiers(AOptions);
    TCheckBoxSaveDialog dialogue(Parent(AOwner));
    // The suffix is given to Qt without its dot, so .csv and csv both end as csv.
    if (!AExtension.isEmpty()) dialogue.setDefaultSuffix(AExtension.startsWith(u'.') ? AExtension.mid(1) : AExtension);
    Preparer(dialogue, ANomFile, AFilter, AInitialRep, ATitre, ALabelButton, options);
    if (AChecked) {
        dialogue.SetTitreGroupe(AGBTitre);
        // The number of boxes follows AChecked and not ATitres: with three states and two titles,
        // value() gives the third box an empty title instead of reading past the end.
        for (qsizetype i = 0; i < AChecked->size(); ++i) dialogue.AjouterCaseACocher(ATitres.value(i), AChecked->at(i));
    }
    // The same dialog is shown again after a refusal, so the user finds the folder, the name and
    // the check boxes as they were left.
    for (;;) {
        if (!dialogue.Execute()) return false;
        if (VerifierChoix({dialogue.NomFichier()}, options, true)) break;
    }
    ANomFile = dialogue.NomFichier();
    // The boxes were added in the order of the list, so the same index reads each one back.
    if (AChecked)
        for (qsizetype i = 0; i < AChecked->size(); ++i) (*AChecked)[i] = dialogue.GetCoche(int32_t(i));
    return true;
}

// Removes the trailing slashes but keeps a lone one, so that the root does not become an empty
// path: /tmp/a// gives /tmp/a, and / stays /.
QString SansSeparateurFinal(const QString& AChemin)
{
    QString r = AChemin;
    while (r.size() > 1 && r.endsWith(u'/')) r.chop(1);
    return r;
}

} // namespace

// Call it once the dialog's modes are set: the accept button says choose for a folder, save in
// save mode and open otherwise. The folder test comes first, because a folder dialog is also in
// open mode.
void FranciserDialogueFichiers(QFileDialog& ADialogue)
{
    ADialogue.setLabelText(QFileDialog::LookIn, LoadResString(SDlgLocRegarderDans));
    ADialogue.setLabelText(QFileDialog::FileName, LoadResString(SDlgLocNomFichier));
    ADialogue.setLabelText(QFileDialog::FileType, LoadResString(SDlgLocTypeFichier));
    ADialogue.setLabelText(QFileDialog::Reject, LoadResString(SDlgLocAnnuler));
    ADialogue.setLabelText(QFileDialog::Accept, ADialogue.fileMode() == QFileDialog::Directory ? LoadResString(SDlgLocChoisir)
                                                : ADialogue.acceptMode() == QFileDialog::AcceptSave ? LoadResString(SDlgLocEnregistrer)
                                                                                                     : LoadResString(SDlgLocOuvrir));
}

TypeOptionsDialogueFichiers TraduireOptionsDialogueFichiers(uint32_t AOptions)
{
    TypeOptionsDialogueFichiers r;
    // Keeps bits 0 to 21 and drops the higher ones before the table is read.
    AOptions &= (1u << 22) - 1;
    for (const TLigneOption& l : TableOptions)
        if (AOptions & l.Bit) l.Appliquer(r);
    return r;
}

// ANomPath proposes the starting folder and receives the chosen one, always with a final slash. It
// is left as it was when the user cancels.
bool TVWDialogueFichiers::ChoisirRepertoire(QString& ANomPath, const QString& ATitre, const QString& ALabelButton,
                                            QWidget* AOwner, bool AActualiseCurrentDir)
{
    QFileDialog dialogue(Parent(AOwner));
    dialogue.setFileMode(QFileDialog::Directory);
    dialogue.setOption(QFileDialog::ShowDirsOnly);
    FranciserDialogueFichiers(dialogue);
    if (!ATitre.isEmpty()) dialogue.setWindowTitle(ATitre);
    if (!ALabelButton.isEmpty()) dialogue.setLabelText(QFileDialog::Accept, ALabelButton);
    if (!ANomPath.isEmpty()) dialogue.setDirectory(ANomPath);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return false;
    // The end is first stripped and then one slash added, so the result has exactly one. The root
    // is the exception, as its own slash is kept and gives //, which the next line turns back into
    // /.
    ANomPath = SansSeparateurFinal(dialogue.selectedFiles().constFirst()) + u'/';
    if (ANomPath == QStringLiteral("//")) ANomPath = QStringLiteral("/");
    // The current folder belongs to the whole process, so relative paths used elsewhere change
    // meaning too; hence the caller has to ask for it.
    if (AActualiseCurrentDir) QDir::setCurrent(ANomPath);
    return true;
}

bool TVWDialogueFichiers::ChoisirFichier(QString& ANomFile, const QString& AFilter, const QString& AExtension,
                                         const QString& AInitialRep, const QString& ATitre, const QString& ALabelButton,
                                         uint32_t AOptions, QWidget* AOwner)
{
    const TypeOptionsDialogueFichiers options = TraduireOptionsDialogueFichiers(AOptions);
    TDialogueOuverture dialogue(Parent(AOwner), options);
    dialogue.setAcceptMode(QFileDialog::AcceptOpen);
    // Several files win over one existing file. AnyFile lets a name that does not exist through,
    // which the question about creating the file needs.
    dialogue.setFileMode(options.MultiSelection ? QFileDialog::ExistingFiles
                         : options.FichierDoitExister ? QFileDialog::ExistingFile
                                                      : QFileDialog::AnyFile);
    if (!AExtension.isEmpty()) dialogue.setDefaultSuffix(AExtension.startsWith(u'.') ? AExtension.mid(1) : AExtension);
    Preparer(dialogue, ANomFile, AFilter, AInitialRep, ATitre, ALabelButton, options);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return false;
    // All the chosen files went through the checks in accept(); ANomFile receives the first.
    ANomFile = dialogue.selectedFiles().constFirst();
    return true;
}

bool TVWDialogueFichiers::ChoisirFichierPourSauvegarde(QString& ANomFile, const QString& AFilter, const QString& AExtension,
                                                       const QString& AInitialRep, const QString& ATitre,
                                                       const QString& ALabelButton, uint32_t AOptions, QWidget* AOwner)
{
    return Sauvegarder(ANomFile, AFilter, AExtension, AInitialRep, ATitre, ALabelButton, AOptions, AOwner, QString(), {},
                       nullptr);
}

// AChecked is read for the initial states and written back only when the save is accepted.
bool TVWDialogueFichiers::ChoisirFichierPourSauvegardeAvecBoitesACocher(
    QString& ANomFile, const QString& AFilter, const QString& AExtension, const QString& AGBTitre, const QStringList& ATitres,
    QList<bool>& AChecked, const QString& AInitialRep, const QString& ATitre, uint32_t AOptions, QWidget* AOwner)
{
    return Sauvegarder(ANomFile, AFilter, AExtension, AInitialRep, ATitre, QString(), AOptions, AOwner, AGBTitre, ATitres,
                       &AChecked);
}

// Returns true only when this call made the folder, which tells the caller that it may remove it
// again. False covers a folder that was already there as well as a failure, and when no substitute
// can be made the name comes back empty.
bool TVWDialogueFichiers::PreparerRepertoire(QString& ANomRepertoire, const QString& ATypeFichier)
{
    // Two rounds: the first tries the folder asked for and, if it cannot be made, puts the
    // substitute in ANomRepertoire; the second creates that substitute. For example, when
    // /srv/export is refused and the substitute is /var/app/csv, the result is true with
    // /var/app/csv.
    for (int32_t essai = 0; essai < 2; ++essai) {
        if (ANomRepertoire.isEmpty() || TPath::Exists(ANomRepertoire)) return false;
        if (QDir().mkpath(ANomRepertoire)) return true;
        // the substitute, created on the way and removed again: only its place is wanted
        QString substitut;
        try {
            // A function set by DefinirDossierSubstitut wins over the system's special folder.
            // With neither, substitut stays empty and the search ends below.
            if (DossierSubstitut()) substitut = DossierSubstitut()(ATypeFichier);
            else if (const RefPtr<IDossierSpecial> d = GetDossierSpecial())
                substitut = TPath::Make(d->GetDossier(TypeRacineDossierSpecial::RDS_DonneesCommunes,
                                                      TypeNiveauDossierSpecial::NDS_AppliVersionnee, ODS_Creer, QString()),
                                        ATypeFichier);
        } catch (const std::exception&) {
            // A special folder that cannot be obtained counts as no substitute, so the error does
            // not leave this function.
            substitut.clear();
        }
        if (substitut.isEmpty() || !QDir().mkpath(substitut)) {
            ANomRepertoire.clear();
            return false;
        }
        // rmdir removes an empty folder only, so a substitute that already holds files stays. The
        // second round then finds it present and returns false, and the caller will not delete it.
        QDir().rmdir(substitut);
        ANomRepertoire = substitut;
    }
    return false;
}

void TVWDialogueFichiers::DefinirDossierSubstitut(TDossierSubstitutFichiers ADossier)
{
    DossierSubstitut() = std::move(ADossier);
}

// ANomRepertoire and ANomFichier propose the place and the name. After a save they hold the chosen
// folder without its final slash, and the file's full path without its extension. After a cancel
// or an error, ANomRepertoire is empty.
bool TVWDialogueFichiers::EnregistrerLeFichierSous(QString& ANomRepertoire, QString& ANomFichier, bool AConfirmationEcrasement,
                                                   const QString& ATypeFichier, const QString& AExtension)
{
    bool valide = false;
    bool cree = false;
    QString retenu;
    const QString propose = SansSeparateurFinal(ANomRepertoire);
    // A copy, because PreparerRepertoire may replace it by the substitute. The clean-up at the end
    // needs the folder that was really prepared.
    QString prepare = propose;
    try {
        ANomFichier = NomFichierAscii(ANomFichier);
        cree = PreparerRepertoire(prepare, ATypeFichier);
        uint32_t options = OptionsDialogueFichiers::MasquerLectureSeule | OptionsDialogueFichiers::RedimensionnementPermis;
        if (AConfirmationEcrasement) options |= OptionsDialogueFichiers::ConfirmerEcrasement;
        // With the type csv and the extension .csv, this gives Fichiers CSV|*.csv, a label and its
        // pattern.
        const QString filtre = LoadResString(SDlgLocFichiers) + u' ' + ATypeFichier.toUpper() + QStringLiteral("|*") + AExtension;
        const QString titre = LoadResString(SDlgLocEnregistrerLesFichiers) + QStringLiteral(" *") + AExtension + u' ' +
                              LoadResString(SDlgLocSous) + QStringLiteral(" :");
        QString nom = ANomFichier;
        valide = Sauvegarder(nom, filtre, ATypeFichier, prepare + u'/', titre, QString(), options, nullptr, QString(), {},
                             nullptr);
        if (valide) {
            // Taken from the user's answer, which may lie outside the prepared folder; the
            // clean-up compares the two.
            retenu = SansSeparateurFinal(QFileInfo(nom).absolutePath());
            const QFileInfo i(nom);
            // Only the last extension goes: /tmp/liste.v2.csv becomes /tmp/liste.v2. A name
            // without one is returned unchanged.
            ANomFichier = i.suffix().isEmpty() ? nom : TPath::Make(i.absolutePath(), i.completeBaseName());
        }
    } catch (const std::exception&) {
        // An exception is treated as a cancel, so the clean-up below still runs and the folder's
        // name is emptied.
        valide = false;
    }
    // a folder made for the dialog stays only when the file went into it or below it
    if (cree && QFileInfo(prepare).isDir()) {
        // The slash at the end prevents a false match: with /tmp/csv prepared, a file saved in
        // /tmp/csv2 is not below it, although the text begins the same way.
        const QString prefixe = prepare + u'/';
        if (!valide || !(retenu == prepare || retenu.startsWith(prefixe))) QDir(prepare).removeRecursively();
    }
    ANomRepertoire = valide ? retenu : QString();
    return valide;
}

// Returns true only if a file was there and has been removed; a missing file or a folder gives
// false.
bool TVWDialogueFichiers::SupprimerFichierExistant(const QString& ANomFichier)
{
    return QFileInfo(ANomFichier).isFile() && QFile::remove(ANomFichier);
}

void TVWDialogueFichiers::OuvertureExplorateur(const QString& ARepertoire)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(ARepertoire));
}

// Gives the absolute form of a local path, with no server name added. A relative path is completed
// from the current folder, and an empty one stays empty, so that it can still be recognised as no
// choice.
QString FormeUNCLocale(const QString& AChemin)
{
    return AChemin.isEmpty() ? AChemin : QFileInfo(AChemin).absoluteFilePath() + (AChemin.endsWith(u'/') ? QStringLiteral("/") : QString());
}

// --- the local choosers

TGUIChoixFichierLocal::TGUIChoixFichierLocal(uint32_t AOptions) : inherited(true), FOptions(AOptions) {}

// AOption asks for the absolute form of the name. It is applied after a cancel too, so callers
// should rely on the result and not on a change of the name.
bool TGUIChoixFichierLocal::ChoisirFichier(QString& ANomFichier, bool AOption, const QString& ATitre,
                                           const QString& ALibelleBouton, const QString& ARepertoireInitial,
                                           const QString& AExtension, const TypeDefinitionsFiltre& AFiltres, bool)
{
    const bool r = TVWDialogueFichiers::ChoisirFichier(ANomFichier, AFiltres.ConstruireChaineFiltre(), AExtension,
                                                       ARepertoireInitial, ATitre, ALibelleBouton, FOptions, nullptr);
    if (AOption) ANomFichier = FormeUNCLocale(ANomFichier);
    return r;
}

// Without AOption, this asks whether the file exists. With it, the question is whether the name
// can be written: a missing file is then accepted as long as its folder can be written to, and an
// existing one also needs its owner's write bit.
bool TGUIChoixFichierLocal::FichierExiste(const QString& ANomFichier, bool AOption)
{
    const QFileInfo i(ANomFichier);
    if (!AOption) return i.isFile();
    // the read-only mark is the owner's write bit, as for any user (root included)
    if (i.exists() && !(i.permissions() & QFileDevice::WriteOwner)) return false;
    return TFile::DroitReelDEcrireDansRepertoire(i.absolutePath());
}

// Reads the whole file into memory. AOctets is emptied first and again after a read error, so a
// false result never leaves old or partial bytes. An empty file gives true with no bytes.
bool TGUIChoixFichierLocal::LireFichier(const QString& ANomFichier, QByteArray& AOctets)
{
    AOctets.clear();
    QFile f(ANomFichier);
    if (!f.open(QIODevice::ReadOnly)) return false;
    AOctets = f.readAll();
    // readAll returns what it could read and does not report a failure itself, so the error has to
    // be asked for.
    if (f.error() != QFileDevice::NoError) {
        AOctets.clear();
        return false;
    }
    return true;
}

bool TGUIChoixFichierLocal::ChoisirFichierPourSauvegarde(QString& ANomFichier, bool AOption, const QString& ATitre,
                                                         const QString& ALibelleBouton, const QString& ARepertoireInitial,
                                                         const QString& AExtension, const TypeDefinitionsFiltre& AFiltres)
{
    // The options are fixed here and FOptions is not used, so a save through this class asks
    // before overwriting, whatever the constructor received.
    const uint32_t options = OptionsDialogueFichiers::ConfirmerEcrasement | OptionsDialogueFichiers::MasquerLectureSeule |
                             OptionsDialogueFichiers::RedimensionnementPermis;
    const bool r = TVWDialogueFichiers::ChoisirFichierPourSauvegarde(ANomFichier, AFiltres.ConstruireChaineFiltre(), AExtension,
                                                                     ARepertoireInitial, ATitre, ALibelleBouton, options,
                                                                     nullptr);
    if (AOption) ANomFichier = FormeUNCLocale(ANomFichier);
    return r;
}

// Creates the missing folders first, then writes by one of two ways. Both replace the previous
// content and report failure by false.
bool TGUIChoixFichierLocal::EcrireFichier(const QString& ANomFichier, const QByteArray& AOctets, bool AProprietaireSeul)
{
    if (!QDir().mkpath(QFileInfo(ANomFichier).absolutePath())) return false;
    if (AProprietaireSeul) {
        try {
            // This function reports its failures by exception, which is turned into the false
            // result that the interface's callers expect.
            EcrireFichierProtege(ANomFichier, AOctets);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    QFile f(ANomFichier);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // The bytes may still be in Qt's buffer after write(), so the flush is part of the result:
    // without it, a full disk could go unnoticed.
    return f.write(AOctets) == AOctets.size() && f.flush();
}

TGUIChoixRepertoireLocal::TGUIChoixRepertoireLocal(bool AActualiseCurrentDir)
    : inherited(true), FActualiseCurrentDir(AActualiseCurrentDir)
{
}

bool TGUIChoixRepertoireLocal::ChoisirRepertoire(QString& AChemin, bool AOption, const QString& ATitre,
                                                 const QString& ALibelleBouton)
{
    // The flag given to the constructor decides whether each accepted choice also becomes the
    // process's current folder.
    const bool r = TVWDialogueFichiers::ChoisirRepertoire(AChemin, ATitre, ALibelleBouton, nullptr, FActualiseCurrentDir);
    // Applied only after a real choice, so a cancel leaves AChecked's counterpart here, AChemin,
    // exactly as the caller gave it.
    if (AOption && r) AChemin = FormeUNCLocale(AChemin);
    return r;
}

// The folder must already exist, as nothing is created here. The right to write is tested only
// when asked for.
bool TGUIChoixRepertoireLocal::RepertoireValide(const QString& AChemin, bool AAvecDroitEcriture)
{
    if (!QFileInfo(AChemin).isDir()) return false;
    return !AAvecDroitEcriture || TFile::DroitReelDEcrireDansRepertoire(AChemin);
}

void TGUIChoixRepertoireLocal::OuvrirExplorateur(const QString& AChemin)
{
    // the folder that holds it, never the file itself (which would be opened)
    const QFileInfo i(AChemin);
    // A final slash marks a folder even if it does not exist. Otherwise /tmp/a/x.csv opens /tmp/a,
    // and so does a missing /tmp/a/b, since only an existing folder is opened as itself.
    TVWDialogueFichiers::OuvertureExplorateur(AChemin.endsWith(u'/') || i.isDir() ? i.absoluteFilePath() : i.absolutePath());
}
