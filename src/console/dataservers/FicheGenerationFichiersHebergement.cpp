/*
 * Asks for a hosting number and a destination folder, has a treatment object generate a base's
 * hosting files there, then opens the folder or shows counts per kind of file.
 * GenererFichiersHebergement drives it: it creates the window, hands it the treatment and the
 * folder chooser, runs it modally and reads the outcome back from it. The validation click does
 * the work in order: propose a folder, let the user choose, generate, and ask before replacing
 * existing files. A folder made just for the proposal is removed again if it ends up not being
 * chosen. The statistics class only builds text from file names and counts.
 */
#include "console/dataservers/FicheGenerationFichiersHebergement.h"
#include "console/dataservers/CheminsServeur.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/forms/VWFichePatience.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/execution/Progression.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <memory>

VW_RESOURCESTRING(SGenererFichierPourHebergement, "Générer le fichier %s pour l'hébergement");
VW_RESOURCESTRING(SSpecifierNumeroHebergement, "Veuillez spécifier votre n° d'hébergement :");
VW_RESOURCESTRING(SExplicationsNumeroHebergement,
                  "Ce dernier vous a été communiqué par e-mail, il est aussi accessible dans la rubrique \"Mon compte\" de la "
                  "console de supervision de l'hébergement.");
VW_RESOURCESTRING(SOuvrirDossierFinGeneration, "Ouvrir le dossier à l'issue de la génération");
VW_RESOURCESTRING(SAnnulerHebergement, "Annuler");
VW_RESOURCESTRING(SValiderHebergement, "Valider");
VW_RESOURCESTRING(SDossierHebergement, "Hébergement de %s");
VW_RESOURCESTRING(SChoisirDestinationHebergement, "Choisir l'emplacement du répertoire de destination");
VW_RESOURCESTRING(SRemplacerFichiersHebergement,
                  "Des fichiers générés pour la base existent déjà. Voulez-vous les remplacer ?");
VW_RESOURCESTRING(SGenerationTerminee, "La génération est terminée");
// Takes the count first and the file name second, like the table's labels, because
// MessageStatistiques passes its arguments in that order whichever label is picked.
VW_RESOURCESTRING(SElementsInconnus, "%d éléments inconnus (fichier %s)");

namespace {

// One kind of generated file: its extension, dot included, and the label for each mode. Both
// labels must keep %d before %s.
struct TypeLibelleStats
{
    const char* Extension;
    const char* Genere;
    const char* Recupere;
};

// The extension is compared whole and with its case, so ".HDocJoints" cannot catch
// ".HDocJointEleve" and the order of the rows does not matter.
const TypeLibelleStats LibellesStats[] = {
    {".HPhotos", "%d photos générées (fichier %s)", "%d photos récupérées (fichier %s)"},
    {".HCourriers", "%d courriers archivés générés (fichier %s)", "%d courriers archivés récupérés (fichier %s)"},
    {".HDocJoints", "%d documents joints générés (fichier %s)", "%d documents joints récupérés (fichier %s)"},
    {".HDocJointEtablissement", "%d documents joints établissement générés (fichier %s)",
     "%d documents joints établissement récupérés (fichier %s)"},
    {".HDocJointEleve", "%d documents joints élève générés (fichier %s)", "%d documents joints élève récupérés (fichier %s)"},
};

QString ExtensionFichierStats(const QString& ANom)
{
    // The folder part is dropped before the search, so a dot in a folder name is not taken for the
    // start of an extension. A name without a dot gives an empty string, which matches no row of
    // the table.
    const QString nom = NomSansDossierServeur(ANom);
    const qsizetype p = nom.lastIndexOf(u'.');
    return p < 0 ? QString() : nom.mid(p);
}

// Lets two spellings of one folder compare equal: "/srv/Heb//" becomes "/srv/Heb". The size test
// keeps a lone "/" from becoming empty.
QString SansSeparateurFinalHebergement(QString AChemin)
{
    while (AChemin.size() > 1 && (AChemin.endsWith(u'/') || AChemin.endsWith(u'\\'))) AChemin.chop(1);
    return AChemin;
}

// Removes a folder this window made, only while it is still empty.
void RetirerDossierCree(const QString& ADossier)
{
    // An empty path means that no folder was made, so callers need not test first. rmdir fails on
    // a folder with content, which leaves the user's files in place.
    if (!ADossier.isEmpty()) QDir().rmdir(ADossier);
}

} // namespace

// --- the statistics

QString TFrameMessageStatsHebergement::LibelleLigne(const QString& ANomFichier, uint8_t AMode)
{
    // Mode 0 gives the "generated" label and mode 1 the "retrieved" one; a higher mode or an
    // unlisted extension falls through to the unknown-elements label. The table's labels hold
    // accents, hence fromUtf8, while its extensions are plain ASCII.
    const QString ext = ExtensionFichierStats(ANomFichier);
    if (AMode <= 1)
        for (const TypeLibelleStats& l : LibellesStats)
            if (ext == QLatin1String(l.Extension)) return QStringLiteral("- ") + QString::fromUtf8(AMode == 0 ? l.Genere : l.Recupere);
    return QStringLiteral("- ") + LoadResString(SElementsInconnus);
}

QString TFrameMessageStatsHebergement::MessageStatistiques(const QList<TypeLigneMessage>& ALignes, uint8_t AMode)
{
    QString r;
    // Kinds with a count of zero or less get no line, so the text is empty when nothing was
    // counted. The final trim removes the line break left after the last line.
    for (const TypeLigneMessage& l : ALignes)
        if (l.FNombreElements > 0)
            r += Format(LibelleLigne(l.FNomFichier, AMode), {l.FNombreElements, l.FNomFichier}) + QStringLiteral("\r\n");
    return r.trimmed();
}

// --- the window

TFicheGenerationFichiersHebergement::TFicheGenerationFichiersHebergement(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    SetBorderWidth(1);
    SetPosition(TPosition::poOwnerFormCenter);
    SetMaximiser(false);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(12, 12, 12, 10);
    colonne->setSpacing(8);
    FPanelNumeroHebergement = new QWidget(Contenu());
    FPanelNumeroHebergement->setObjectName(QStringLiteral("FPanelNumeroHebergement"));
    auto* ligne = new QHBoxLayout(FPanelNumeroHebergement);
    ligne->setContentsMargins(0, 0, 0, 0);
    FLabelNumeroHebergement = new TVWLabel(FPanelNumeroHebergement);
    FEditNumeroHebergement = new TVWEdit(FPanelNumeroHebergement);
    FEditNumeroHebergement->setObjectName(QStringLiteral("FEditNumeroHebergement"));
    ligne->addWidget(FLabelNumeroHebergement);
    ligne->addWidget(FEditNumeroHebergement, 1);
    colonne->addWidget(FPanelNumeroHebergement);
    FLabelExplications = new TVWLabel(Contenu());
    FLabelExplications->SetWordWrap(true);
    colonne->addWidget(FLabelExplications);
    FCBOuvrirDossier = new TVWCheckBox(Contenu());
    FCBOuvrirDossier->setObjectName(QStringLiteral("FCBOuvrirDossier"));
    colonne->addWidget(FCBOuvrirDossier);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    FBoutonAnnuler = new TVWButton(Contenu());
    FBoutonAnnuler->setObjectName(QStringLiteral("FBoutonAnnuler"));
    FBoutonAnnuler->setFixedSize(85, 24);
    // Cancel needs no handler: its modal result closes the window. The validation button has none,
    // because its handler may have to generate first and calls done itself.
    FBoutonAnnuler->ModalResult = mrCancel;
    FBoutonValider = new TVWButton(Contenu());
    FBoutonValider->setObjectName(QStringLiteral("FBoutonValider"));
    FBoutonValider->setFixedSize(85, 24);
    FBoutonValider->setDefault(true);
    FBoutonValider->OnClick = TNotifyEvent::De<&TFicheGenerationFichiersHebergement::FBoutonValiderClick>(this);
    boutons->addWidget(FBoutonAnnuler);
    boutons->addWidget(FBoutonValider);
    colonne->addLayout(boutons);
    // Runs once the controls exist, since it fills their captions, and before the resize, whose
    // height depends on those texts.
    FormCreate();
    resize(460, colonne->sizeHint().height() + 40);
}

void TFicheGenerationFichiersHebergement::FormCreate()
{
    FGenerationReussie = false;
    FDossierDestination.clear();
    FLabelNumeroHebergement->SetCaption(LoadResString(SSpecifierNumeroHebergement));
    FLabelExplications->SetCaption(LoadResString(SExplicationsNumeroHebergement));
    FCBOuvrirDossier->SetCaption(LoadResString(SOuvrirDossierFinGeneration));
    TVWCustomRadioCheck::SetCheckedSansClick(FCBOuvrirDossier, true);
    FBoutonAnnuler->SetCaption(LoadResString(SAnnulerHebergement));
    FBoutonValider->SetCaption(LoadResString(SValiderHebergement));
}

// To be called before the window is run: without a treatment and a chooser, the validation click
// returns at once.
void TFicheGenerationFichiersHebergement::AffecterTraitement(ITraitementGenerationFichiersHebergement* ATraitement,
                                                             IGUIChoixRepertoire* AChoixRepertoire, bool AAvecAttente,
                                                             bool ADossierLocal)
{
    FTraitement = ATraitement;
    FChoixRepertoire = AChoixRepertoire;
    FAvecAttente = AAvecAttente;
    FDossierLocal = ADossierLocal;
}

// Proposes a folder beside the base, named after it: "C:\Bases\Lycee.xyz" gives
// "C:\Bases\Hébergement de Lycee". ACree comes back true only if this call made the folder, which
// tells the caller whether it may remove it.
QString TFicheGenerationFichiersHebergement::PreparerDossierPropose(bool& ACree)
{
    ACree = false;
    const QString base = FTraitement->GetNomBase();
    const qsizetype s = DernierSeparateurServeur(base);
    const QString dossierBase = s < 0 ? QString() : base.left(s + 1);
    QString nom = NomSansDossierServeur(base);
    // A dot in first position is kept, otherwise a name such as ".base" would become empty.
    if (const qsizetype p = nom.lastIndexOf(u'.'); p > 0) nom.truncate(p);
    const QString propose = dossierBase + Format(LoadResString(SDossierHebergement), {nom});
    // a remote base's folder is on the server: the remote chooser makes it there
    if (!FDossierLocal) return propose;
    const QString complet = QFileInfo(propose).absoluteFilePath();
    // The existence test comes first because mkpath also succeeds on a folder that is already
    // there, which would then pass for a new one. If creation fails, the path is still proposed,
    // with ACree false.
    if (!QFileInfo(complet).isDir() && QDir().mkpath(complet)) ACree = true;
    return complet;
}

void TFicheGenerationFichiersHebergement::FBoutonValiderClick(QObject*)
{
    if (!FTraitement || !FChoixRepertoire) return;
    bool cree = false;
    QString propose;
    try {
        propose = PreparerDossierPropose(cree);
    } catch (const std::exception& e) {
        MessageInformationSansTitre(TexteException(e));
        done(mrCancel);
        return;
    }
    // Stays empty when the proposed folder already existed, so none of the removals below can
    // touch a folder this window did not make.
    const QString dossierCree = cree ? propose : QString();
    QString choisi = propose;
    bool valide = false;
    try {
        valide = FChoixRepertoire->ChoisirRepertoire(choisi, true, LoadResString(SChoisirDestinationHebergement),
                                                     LoadResString(SValiderHebergement));
    } catch (const std::exception& e) {
        RetirerDossierCree(dossierCree);
        MessageInformationSansTitre(TexteException(e));
        done(mrCancel);
        return;
    }
    // A blank path counts as a cancellation, even if the chooser was validated.
    if (!valide || choisi.trimmed().isEmpty()) {
        RetirerDossierCree(dossierCree);
        done(mrCancel);
        return;
    }
    // Another folder was chosen, so the one made for the proposal goes. Trailing separators and
    // case are ignored: "C:\Heb\" and "c:\heb" are the same folder, and removing it would take
    // away the chosen destination.
    if (!dossierCree.isEmpty() &&
        SansSeparateurFinalHebergement(choisi).compare(SansSeparateurFinalHebergement(dossierCree), Qt::CaseInsensitive) != 0)
        RetirerDossierCree(dossierCree);

    // Remains null when no waiting window is wanted, hence the test before each use; the treatment
    // then receives a null progression.
    RefPtr<IProgression> attente;
    if (FAvecAttente) {
        attente = CreerProgression(TVWPatienceOptions{TVWPatienceOption::VWPOInfinie}, QString());
        if (attente) attente->Afficher();
    }
    hide();
    FDossierDestination = choisi;
    // Starts as a cancellation, so a refused replacement, an EAbort, which is swallowed without a
    // message, or another exception closes the window with mrCancel. Only SRG_OK changes it.
    int32_t resultat = mrCancel;
    try {
        TArrayDetailFichierGenereH details{};
        const QString numero = FEditNumeroHebergement->text().trimmed();
        // The first attempt passes false for replacement. If files are already there, the status
        // says so, and the call is repeated with true only after the user agrees.
        TypeStatutRetourGeneration statut = FTraitement->GenererFichiers(choisi, numero, false, attente.Get(), details);
        if (statut == TypeStatutRetourGeneration::SRG_FichiersExistants) {
            // The waiting window is hidden while the question is asked, and shown again only if
            // generation resumes.
            if (attente) attente->Masquer();
            if (MessageConfirmation(LoadResString(SRemplacerFichiersHebergement), QString()) == mrYes) {
                if (attente) attente->Afficher();
                // the second answer counts as much as the first: a failure is not a success
                statut = FTraitement->GenererFichiers(choisi, numero, true, attente.Get(), details);
            } else {
                statut = TypeStatutRetourGeneration::SRG_FichiersExistants;
            }
        }
        if (statut == TypeStatutRetourGeneration::SRG_OK) {
            // Details are kept only on success, so AfficherStatistiques relies on a generation
            // that ended with SRG_OK.
            FDetails = details;
            FGenerationReussie = true;
            resultat = mrOk;
        }
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        if (attente) attente->Masquer();
        MessageInformationSansTitre(TexteException(e));
    }
    if (attente) attente->Masquer();
    done(resultat);
}

void TFicheGenerationFichiersHebergement::AfficherStatistiques()
{
    using G = TypeGenreFichierHebergement;
    QList<TypeLigneMessage> lignes;
    // This list sets the order of the lines in the message. The details themselves are indexed by
    // the genre's numeric value, so the array needs a slot for each genre named here.
    for (const G g : {G::GFH_ArchivesCourriers, G::GFH_DocumentsJoints, G::GFH_DocumentsJointsEtablissement,
                      G::GFH_DocumentsJointsEleves, G::GFH_Photos}) {
        const TypeDetailFichierGenereH& d = FDetails[size_t(g)];
        lignes << TypeLigneMessage{d.NomFichier, d.NombreElements};
    }
    MessageInformationAvecTitre(TFrameMessageStatsHebergement::MessageStatistiques(lignes, 0), LoadResString(SGenerationTerminee));
}

bool GenererFichiersHebergement(ITraitementGenerationFichiersHebergement* ATraitement, IGUIChoixRepertoire* AChoixRepertoire,
                                const QString& ANomFichier, bool AAvecAttente, bool AAvecStatistiques, bool ADossierLocal)
{
    // The window is owned here and outlives exec, because the success flag, the check box and the
    // destination are read from it afterwards.
    std::unique_ptr<TFicheGenerationFichiersHebergement> fiche(CreerFiche<TFicheGenerationFichiersHebergement>(nullptr));
    fiche->setWindowTitle(Format(LoadResString(SGenererFichierPourHebergement), {ANomFichier}));
    fiche->AffecterTraitement(ATraitement, AChoixRepertoire, AAvecAttente, ADossierLocal);
    if (fiche->exec() == mrOk) {
        // Opening the folder takes the place of the statistics: they appear only if the box is
        // unticked or there is no folder to open.
        if (fiche->GenerationReussie() && fiche->CBOuvrirDossier()->Checked() && !fiche->DossierDestination().isEmpty()) {
            QString dossier = fiche->DossierDestination();
            // Adds a separator in the path's own style, without relying on the local system:
            // "D:\Heb" gets a backslash, "/srv/heb" a slash, and a path already ending in either
            // is left as it is.
            if (!dossier.endsWith(u'/') && !dossier.endsWith(u'\\')) dossier += dossier.contains(u'\\') ? u'\\' : u'/';
            AChoixRepertoire->OuvrirExplorateur(dossier + ANomFichier);
        } else if (AAvecStatistiques) {
            fiche->AfficherStatistiques();
        }
    }
    return true;
}
