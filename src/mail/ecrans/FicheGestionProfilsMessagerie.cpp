/*
 * Edits a set of sending profiles locally, then sends the differences to the service.
 * ChargerProfils fills a table sorted by name, where each row carries a status; the frame shows
 * the selected row and EnregistrerFrame must write it back before the selection or the rows move.
 * Rows are marked created or modified, and identifiers of deleted ones are set aside, until
 * "Valider" lets AppliquerModifications replay them. OAuth tokens are the exception: they can
 * reach the service while the dialog is still open, on top of a separate copy of what the server
 * holds.
 */
#include "mail/ecrans/FicheGestionProfilsMessagerie.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlace.h"
#include "CommunProduits/Affichage/listsupport/GrilleListe.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "mail/ecrans/FrameParametresMessagerie.h"
#include "mail/oauth/FicheConfigOAuthSmtp.h"
#include "sessions/types/ServicesApplicatifs.h"

#include <QCollator>
#include <QHBoxLayout>
#include <QVBoxLayout>

VW_RESOURCESTRING(SGestionProfilsMessagerie, "Gestion des profils d'envoi d'e-mails");
VW_RESOURCESTRING(SSelectionnerProfil, "Sélectionner un profil d'envoi d'e-mails dans la liste");
VW_RESOURCESTRING(SNouveauProfil, "Nouveau profil d'envoi d'e-mails");
VW_RESOURCESTRING(SNomProfil, "Nom");
VW_RESOURCESTRING(SProfilExisteDeja, "Un profil d'envoi d'e-mails existe déjà avec ce nom");
VW_RESOURCESTRING(SEchecsProfils, "%d échec(s)");
VW_RESOURCESTRING(SValiderProfils, "Valider");
VW_RESOURCESTRING(SAnnulerProfils, "Annuler");

namespace {

// Used both for sorting and for finding duplicates, so the two agree: "Accueil" and "accueil" are
// one name. The collator is built on the first call and then shared.
int32_t ComparerNoms(const QString& A, const QString& B)
{
    static const QCollator ordre = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return ordre.compare(A, B);
}

TypeConfigSmtp ConfigParDefaut()
{
    TypeParametresSmtp p = ParametresSmtpParDefaut();
    // Must come before the configuration is taken out, so that the returned part already has its
    // encrypted values initialised.
    p.InitialiserValeursChiffrees();
    return p.ConfigSmtp;
}

} // namespace

// ---- The table

int32_t TAffichageProfilMessagerie::IndiceDuNom(const QString& ANom) const
{
    // A plain scan that ignores case; -1 means the name is free, which Ajouter and Renommer rely
    // on.
    for (size_t i = 0; i < FLignes.size(); ++i)
        if (ComparerNoms(FLignes[i].Profil.Nom, ANom) == 0) return int32_t(i);
    return -1;
}

int32_t TAffichageProfilMessagerie::Placer(int32_t AIndice)
{
    // Moves one row to its sorted place and returns its new position; the other rows must already
    // be in order. With Accueil, Cantine, Direction, renaming Accueil to Finances takes it out,
    // finds the end of Cantine, Direction, and returns 2.
    TypeAffProfilMessagerie ligne = std::move(FLignes[size_t(AIndice)]);
    FLignes.erase(FLignes.begin() + AIndice);
    const auto ou = std::upper_bound(FLignes.begin(), FLignes.end(), ligne.Profil.Nom,
                                     [](const QString& ANom, const TypeAffProfilMessagerie& L) { return ComparerNoms(ANom, L.Profil.Nom) < 0; });
    // Computed before the insertion, which may invalidate the iterator.
    const int32_t indice = int32_t(ou - FLignes.begin());
    FLignes.insert(ou, std::move(ligne));
    return indice;
}

int32_t TAffichageProfilMessagerie::Ajouter(TypeAffProfilMessagerie ALigne)
{
    // A name already in the table is refused with -1 and nothing changes; otherwise the row is
    // appended, moved to its place, and its final position returned.
    if (IndiceDuNom(ALigne.Profil.Nom) >= 0) return -1;
    FLignes.push_back(std::move(ALigne));
    return Placer(int32_t(FLignes.size()) - 1);
}

int32_t TAffichageProfilMessagerie::Renommer(int32_t AIndice, const QString& ANom)
{
    const int32_t existant = IndiceDuNom(ANom);
    // Finding the row itself is not a duplicate: this allows changing only the case, such as
    // "accueil" to "Accueil".
    if (existant >= 0 && existant != AIndice) return -1;
    FLignes[size_t(AIndice)].Profil.Nom = ANom;
    // Other rows may shift, so the old position must not be used after this call. The status is
    // left to the caller.
    return Placer(AIndice);
}

// ---- The column

TInfoColProfilMessagerie::TInfoColProfilMessagerie(TFicheGestionProfilsMessagerie* AFiche, TVWSkinListe* AListe,
                                                   TAffichageProfilMessagerie* ATable, const QString& ANom, int32_t ALargeur)
    : TVWInfoColonneClientGraphique(ParNom{}, AListe, {}, ANom, ALargeur, QString()), FFiche(AFiche), FTable(ATable)
{
    SetEditable(true);
    Autorisee = true;
}

void TInfoColProfilMessagerie::DessinerCelluleTitre(int32_t, int32_t, TRect& ARect, TListOkTDrawState)
{
    if (!Liste()) return;
    TRect r;
    Liste()->Dessin().DrawTitle(r, ARect, LoadResString(SNomProfil), QString());
}

void TInfoColProfilMessagerie::DessinerCellule(int32_t, int32_t ARow, TRect& ARect, TListOkTDrawState AState)
{
    if (!Liste() || !FFiche) return;
    // In a modifiable list two rows are fixed, so grid row 2 is profile 0; the fixed rows give a
    // negative index and are not drawn here.
    const int32_t i = ARow - FFiche->NombreLignesFixes();
    if (i < 0 || i >= FTable->Nombre()) return;
    TRect r;
    Liste()->Dessin().DrawStdCell(r, ARect, FTable->Ligne(i).Profil.Nom, AState, TAlignment::taLeftJustify, {}, clNone,
                                  TBrushStyle::bsSolid, TVerticalAlignment::taVerticalCenter, -1);
}

void TInfoColProfilMessagerie::AppliquerProcedureEdition(int32_t, int32_t ARow, TypeToucheDeValidation& AToucheFinale,
                                                         bool& AContinuerEdition)
{
    // The form takes over the whole entry: the grid is told not to continue, since EditerNom may
    // add, move and select rows by itself.
    AToucheFinale = TypeToucheDeValidation::tvAucune;
    AContinuerEdition = false;
    if (FFiche) FFiche->EditerNom(ARow);
}

// ---- The dialog

void TFicheGestionProfilsMessagerie::GererProfils(IInformationApplication* AInformation, ISessionsClientsHttp* ASessions,
                                                  IAttente* AAttente, bool AModifiable, IServiceProfilsMessagerie* AService,
                                                  bool AAvecAnciennesVersionsTLS, const TypeParametresSmtp* AParametresSmtp)
{
    if (!AService) return;
    std::unique_ptr<TFicheGestionProfilsMessagerie> fiche(CreerFiche<TFicheGestionProfilsMessagerie>(
        nullptr, AInformation, ASessions, AAttente, AAvecAnciennesVersionsTLS, AParametresSmtp));
    // An exception from the service is not caught here: it reaches the caller before any window
    // opens.
    fiche->ChargerProfils(AService->RecupererListe());
    fiche->SetModifiable(AModifiable);
    // Given after the loading and before exec, so tokens obtained while the dialog is open can be
    // saved at once.
    fiche->SetServiceJetons(AService);
    // Any result other than 1 leaves the pending changes unsent; they disappear with the dialog.
    if (fiche->exec() != 1) return;
    const QStringList echecs = fiche->AppliquerModifications(AService);
    if (echecs.isEmpty()) return;
    // The box starts with the count, such as "2 échec(s)", followed by one line for each error
    // text.
    QString message = Format(LoadResString(SEchecsProfils), {int32_t(echecs.size())});
    for (const QString& e : echecs) message += QStringLiteral("\r\n") + e;
    MessageInformationSansTitre(message);
}

TFicheGestionProfilsMessagerie::TFicheGestionProfilsMessagerie(QObject* AOwner, IInformationApplication* AInformation,
                                                               ISessionsClientsHttp* ASessions, IAttente* AAttente,
                                                               bool AAvecAnciennesVersionsTLS,
                                                               const TypeParametresSmtp* AParametresSmtp)
    : TVWSkinForm(AOwner, 1)
{
    setObjectName(QStringLiteral("FicheGestionProfilsMessagerie"));
    SetPosition(TPosition::poMainFormCenter);
    SetMaximiser(false);
    SetKeyPreview(true);
    // Works on a copy, or on the defaults when the caller gives nothing. The SMTP part is then
    // replaced by a default one, because the configuration to edit comes from the selected
    // profile; the caller's other parameters are kept.
    FParametresSmtp = AParametresSmtp ? AParametresSmtp->Dupliquer() : ParametresSmtpParDefaut();
    FParametresSmtp.ConfigSmtp = ConfigParDefaut();
    FParametresSmtp.InitialiserValeursChiffrees();

    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    auto* milieu = new QHBoxLayout;
    milieu->setSpacing(0);
    PanelListe = new TVWSkinPanel(Contenu());
    PanelListe->setObjectName(QStringLiteral("PanelListe"));
    PanelListe->setFixedWidth(230);
    auto* liste = new QVBoxLayout(PanelListe);
    liste->setContentsMargins(8, 8, 4, 8);
    ListeProfils = new TVWSkinListe(PanelListe);
    ListeProfils->setObjectName(QStringLiteral("ListeProfils"));
    liste->addWidget(ListeProfils);
    milieu->addWidget(PanelListe);
    PanelParametres = new TVWSkinPanel(Contenu());
    PanelParametres->setObjectName(QStringLiteral("PanelParametres"));
    auto* parametres = new QVBoxLayout(PanelParametres);
    parametres->setContentsMargins(0, 0, 0, 0);
    LabelSelection = new TVWLabel(PanelParametres);
    LabelSelection->SetAlignment(TAlignment::taCenter);
    LabelSelection->SetLayout(TVerticalAlignment::taVerticalCenter);
    FFrame = NewObject<TFrameParametresMessagerie>(PanelParametres, AInformation, ASessions, AAttente, FParametresSmtp,
                                                   AAvecAnciennesVersionsTLS);
    parametres->addWidget(LabelSelection, 1);
    parametres->addWidget(FFrame, 1);
    // The frame and the label share the panel and take turns: the label while nothing is selected,
    // the frame otherwise.
    FFrame->hide();
    // The frame reports new tokens through this hook; EnregistrerJetonsObtenus decides whether
    // they go to the server straight away.
    FFrame->OnJetonsObtenus = [this](const TypeConfigSmtp& AConfig) { EnregistrerJetonsObtenus(AConfig); };
    milieu->addWidget(PanelParametres, 1);
    colonne->addLayout(milieu, 1);
    PanelBoutons = new TVWSkinPanel(Contenu());
    PanelBoutons->setObjectName(QStringLiteral("PanelBoutons"));
    auto* boutons = new QHBoxLayout(PanelBoutons);
    boutons->setContentsMargins(8, 4, 8, 8);
    BtnAnnuler = new TVWButton(PanelBoutons);
    BtnAnnuler->setObjectName(QStringLiteral("BtnAnnuler"));
    BtnValider = new TVWButton(PanelBoutons);
    BtnValider->setObjectName(QStringLiteral("BtnValider"));
    for (TVWButton* b : {BtnAnnuler, BtnValider}) b->setFixedSize(90, 24);
    boutons->addStretch(1);
    boutons->addWidget(BtnAnnuler);
    boutons->addWidget(BtnValider);
    colonne->addWidget(PanelBoutons);

    // ANom works both ways: it brings the current name into the cell and takes the typed one out.
    // EditerNom treats a false result as an abandoned entry and changes nothing.
    SaisirNom = [this](int32_t ARow, QString& ANom) {
        TypeToucheDeValidation fin = TypeToucheDeValidation::tvAucune;
        return ListeProfils->Liste()->SaisirDansCellule(0, ARow, LongueurMaxNom, true, false, &ValiderParEntree, fin, ANom);
    };
    // Needs every widget above: it sets their captions and handlers, and sizes the form from the
    // frame.
    VWSkinFormArrondieCreate();
}

TFicheGestionProfilsMessagerie::~TFicheGestionProfilsMessagerie() = default;

void TFicheGestionProfilsMessagerie::VWSkinFormArrondieCreate()
{
    setWindowTitle(LoadResString(SGestionProfilsMessagerie));
    LabelSelection->SetCaption(LoadResString(SSelectionnerProfil));
    BtnValider->SetCaption(LoadResString(SValiderProfils));
    BtnAnnuler->SetCaption(LoadResString(SAnnulerProfils));
    BtnAnnuler->OnClick = TNotifyEvent::De<&TFicheGestionProfilsMessagerie::BtnAnnulerClick>(this);
    BtnValider->OnClick = TNotifyEvent::De<&TFicheGestionProfilsMessagerie::BtnValiderClick>(this);
    ListeProfils->SetLibelleCreationCourt(LoadResString(SNouveauProfil));
    ListeProfils->SetLibelleCreationLong(LoadResString(SNouveauProfil));
    ListeProfils->ViderColonnes();
    ListeProfils->SetFixedCols(0);
    ListeProfils->SetShowHintTitre(true);
    // The column draws directly from the form's table, so a change to a row shows at the next
    // repaint without being copied to the list.
    new TInfoColProfilMessagerie(this, ListeProfils, &FTable, QStringLiteral("Nom"), 210);
    ListeProfils->AppliquerColonnes();
    // a click on the creation line edits the name
    ListeProfils->SetOrdreSaisieCreation(1, 1);
    // Creation and selection requests both save the frame first; SurSelection then loads the newly
    // selected row.
    ListeProfils->SurRequeteCreation = [this](QObject* S, TListCoord C) { return ListeProfilsSurRequeteCreation(S, C); };
    ListeProfils->SurRequeteSelection = [this](QObject* S, TListCoord C) { return ListeProfilsSurRequeteSelection(S, C); };
    ListeProfils->SurSelection = [this](QObject* S) { ListeProfilsSurSelection(S); };
    ListeProfils->SurSuppression = [this](QObject* S) { ListeProfilsSurSuppression(S); };
    ListeProfils->OnDragTitle = [this](QObject* S, int32_t C, int32_t R) { return ListeProfilsSurAccederInfoFantome(S, C, R); };
    resize(230 + std::max(FFrame->width(), 560), FFrame->height() + 40);
    // The form starts read-only, and stays so until its user calls SetModifiable(true).
    SetModifiable(false);
}

void TFicheGestionProfilsMessagerie::showEvent(QShowEvent* AEvent)
{
    inherited::showEvent(AEvent);
    VWSkinFormArrondieShow();
}

void TFicheGestionProfilsMessagerie::VWSkinFormArrondieShow()
{
    // Applies the stored mode again when the form is shown, which also refreshes the row count and
    // the fixed rows.
    SetModifiable(FModifiable);
}

int32_t TFicheGestionProfilsMessagerie::NombreLignesFixes() const
{
    return ListeProfils->Liste()->FixedRows();
}

void TFicheGestionProfilsMessagerie::SetModifiable(bool AModifiable)
{
    FModifiable = AModifiable;
    // Creation, deletion and editing are opened or closed together. The same flag stops
    // EnregistrerFrame, EditerNom, the deletion and the saving of tokens, so a read-only dialog
    // changes no row.
    if (FModifiable)
        ListeProfils->SetOkTOptions({TOkTOption::AvecCreation, TOkTOption::AvecSuppression, TOkTOption::AvecModification});
    else ListeProfils->SetOkTOptions({});
    ActualiserListe();
    PanelParametres->setEnabled(FModifiable);
}

void TFicheGestionProfilsMessagerie::ActualiserListe()
{
    ListeProfils->AffecterNombreLignes(FTable.Nombre(), 0, 0);
    // A modifiable list has the creation line fixed under the title, hence 2. EditerNom recognises
    // that line as the last fixed row, so both must change together.
    ListeProfils->SetFixedRows(FModifiable ? 2 : 1);
    ListeProfils->Invalidate();
}

void TFicheGestionProfilsMessagerie::ChargerProfils(const TArrayProfilMessagerie& AProfils)
{
    // Loading starts afresh: pending deletions and the previous server copies are dropped along
    // with the rows.
    FTable.Vider();
    FSupprimes.clear();
    FProfilsServeur.clear();
    for (const TypeProfilMessagerie& p : AProfils) {
        FTable.Ajouter({p.Dupliquer(), TypeStatutModificationProfil::SMP_NonModifie});
        // A second copy, kept apart from the row: the user's edits do not touch it, so it still
        // tells what the server holds.
        FProfilsServeur.push_back(p.Dupliquer());
    }
    ListeProfils->ViderSelection();
    ActualiserListe();
    // Called directly so that the frame gives way to the label, whatever was selected before.
    ListeProfilsSurSelection();
}

int32_t TFicheGestionProfilsMessagerie::IndiceSelectionne() const
{
    const TypeEnsemble<uint32_t> lignes = ListeProfils->GetLignesSelectionnees();
    if (lignes.Count() == 0) return -1;
    const int32_t i = int32_t(lignes[0]) - 1;
    return i >= 0 && i < FTable.Nombre() ? i : -1;
}

void TFicheGestionProfilsMessagerie::SelectionnerProfil(int32_t AIndice)
{
    // Does not save the frame: a caller with entries to keep must call EnregistrerFrame first. A
    // position outside the table leaves nothing selected.
    ListeProfils->ViderSelection();
    if (AIndice >= 0 && AIndice < FTable.Nombre()) ListeProfils->SelectionnerLigne(AIndice + 1);
    ListeProfils->Invalidate();
    ListeProfilsSurSelection();
}

void TFicheGestionProfilsMessagerie::EnregistrerFrame()
{
    const int32_t i = IndiceSelectionne();
    // Writes the frame back to the selected row, so it must run while that row is still the
    // selected one and still at the same position. With no selection the frame's content belongs
    // to no profile.
    if (i < 0 || !FModifiable) return;
    TypeAffProfilMessagerie& ligne = FTable.Ligne(i);
    const TypeConfigSmtp config = FFrame->GetConfigSmtpSaisie();
    // Merely looking at a profile must not mark it modified, or "Valider" would send it to the
    // service for nothing.
    if (config.Equals(ligne.Profil.ConfigSmtp)) return;
    ligne.Profil.ConfigSmtp = config.Dupliquer();
    // A created row stays created however often it is edited: the service does not have it yet and
    // must receive an addition, not a modification.
    if (ligne.Statut != TypeStatutModificationProfil::SMP_Cree) ligne.Statut = TypeStatutModificationProfil::SMP_Modifie;
}

bool TFicheGestionProfilsMessagerie::ListeProfilsSurRequeteCreation(QObject*, TListCoord)
{
    EnregistrerFrame();
    return true;
}

bool TFicheGestionProfilsMessagerie::ListeProfilsSurRequeteSelection(QObject*, TListCoord)
{
    // The list still has the row being left selected at this point, which is what EnregistrerFrame
    // needs; the request is then accepted.
    EnregistrerFrame();
    return true;
}

void TFicheGestionProfilsMessagerie::ListeProfilsSurSelection(QObject*)
{
    const int32_t i = IndiceSelectionne();
    FFrame->setVisible(i >= 0);
    LabelSelection->setVisible(i < 0);
    // Overwrites everything the frame showed, so the previous row must have been saved by then.
    if (i >= 0) FFrame->SetConfigSmtpSaisie(FTable.Ligne(i).Profil.ConfigSmtp);
}

void TFicheGestionProfilsMessagerie::ListeProfilsSurSuppression(QObject*)
{
    // The frame is not saved here, as its entries belong to the row being removed.
    const int32_t i = IndiceSelectionne();
    if (i >= 0 && FModifiable) {
        const TypeAffProfilMessagerie& ligne = FTable.Ligne(i);
        // Only a row the service knows needs a deletion call; one created in this dialog simply
        // disappears. The identifier is read before Supprimer, which ends the reference to the
        // row.
        if (ligne.Statut != TypeStatutModificationProfil::SMP_Cree) FSupprimes << ligne.Profil.Identifiant;
        FTable.Supprimer(i);
        // Without this the same position would designate the profile that followed the deleted
        // one.
        ListeProfils->ViderSelection();
        ActualiserListe();
    }
    FFrame->hide();
    LabelSelection->show();
}

QString TFicheGestionProfilsMessagerie::ListeProfilsSurAccederInfoFantome(QObject*, int32_t, int32_t ARow)
{
    // Gives the profile's full name for a row of the table, and an empty text for the title, the
    // creation line or a row past the end.
    const int32_t i = ARow - NombreLignesFixes();
    return i >= 0 && i < FTable.Nombre() ? FTable.Ligne(i).Profil.Nom : QString();
}

void TFicheGestionProfilsMessagerie::EditerNom(int32_t ARow)
{
    if (!FModifiable) return;
    const int32_t fixes = NombreLignesFixes();
    // With two fixed rows, row 1 is the creation line and row 4 is profile 2.
    const bool creation = ARow == fixes - 1;
    const int32_t i = ARow - fixes;
    if (!creation && (i < 0 || i >= FTable.Nombre())) return;
    QString nom = creation ? QString() : FTable.Ligne(i).Profil.Nom;
    if (!SaisirNom || !SaisirNom(ARow, nom)) return;
    // Cuts the name to the limit whatever SaisirNom returned. A name made only of blanks is then
    // dropped silently; otherwise its spaces are kept as typed.
    nom = nom.left(LongueurMaxNom);
    if (nom.trimmed().isEmpty()) return;
    // the frame belongs to the selected row: kept before the rows move
    EnregistrerFrame();
    int32_t place;
    if (creation) {
        TypeAffProfilMessagerie ligne;
        ligne.Profil.Nom = nom;
        // A new profile starts from the default settings and not from those of the profile shown
        // before it.
        ligne.Profil.ConfigSmtp = ConfigParDefaut();
        ligne.Statut = TypeStatutModificationProfil::SMP_Cree;
        // The row enters the table under its name; the identifier is left unset here.
        place = FTable.Ajouter(std::move(ligne));
    } else {
        // Read before the renaming, which may move the row and leave another one at i.
        const TypeStatutModificationProfil statut = FTable.Ligne(i).Statut;
        place = FTable.Renommer(i, nom);
        // The new position is checked first, since a refused name gives -1. A created row keeps
        // its status, as in EnregistrerFrame.
        if (place >= 0 && statut != TypeStatutModificationProfil::SMP_Cree)
            FTable.Ligne(place).Statut = TypeStatutModificationProfil::SMP_Modifie;
    }
    // The name belongs to another row: the table is as it was, the selection has not moved, and
    // the frame's entries saved above are kept.
    if (place < 0) {
        MessageInformationSansTitre(LoadResString(SProfilExisteDeja));
        return;
    }
    // The list must know the new number of rows before one is selected by its position, which may
    // be the last.
    ActualiserListe();
    SelectionnerProfil(place);
}

void TFicheGestionProfilsMessagerie::SetServiceJetons(IServiceProfilsMessagerie* AService)
{
    // Without a service, new tokens are not sent while the dialog is open.
    FServiceJetons = AService;
}

void TFicheGestionProfilsMessagerie::EnregistrerJetonsObtenus(const TypeConfigSmtp& AConfig)
{
    // Applies to the selected profile, the one whose settings the frame is showing. A read-only
    // dialog saves nothing.
    const int32_t i = IndiceSelectionne();
    if (i < 0 || !FModifiable || !FServiceJetons) return;
    TypeAffProfilMessagerie& ligne = FTable.Ligne(i);
    if (ligne.Statut == TypeStatutModificationProfil::SMP_Cree) return;   // not on the server yet
    // Matched by identifier, because the name in the row may have been edited since the loading.
    const auto serveur = std::find_if(FProfilsServeur.begin(), FProfilsServeur.end(), [&](const TypeProfilMessagerie& P) {
        return P.Identifiant == ligne.Profil.Identifiant;
    });
    if (serveur == FProfilsServeur.end()) return;
    // tokens of another account than the one the server holds go with "Valider" only
    if (!MemeCompteSmtp(serveur->ConfigSmtp, AConfig)) return;
    // Starts from the server's copy and changes only the OAuth part, so a new name or port still
    // waiting for "Valider" is not sent along with the tokens.
    TypeProfilMessagerie profil = serveur->Dupliquer();
    profil.ConfigSmtp.ConfigOAuth = AConfig.ConfigOAuth.Dupliquer();
    try {
        FServiceJetons->ModifierProfil(profil.Identifiant, profil);
    } catch (const std::exception& E) {
        // After a failure neither the server copy nor the row is changed, and the dialog stays
        // open.
        MessageInformationSansTitre(TexteException(E));
        return;
    }
    *serveur = std::move(profil);
    // the row holds them too: only the dialog's other entries are left to "Valider"
    ligne.Profil.ConfigSmtp.ConfigOAuth = AConfig.ConfigOAuth.Dupliquer();
}

void TFicheGestionProfilsMessagerie::BtnValiderClick(QObject*)
{
    // The selected row has had no selection change to save it, so its last entries would be lost
    // without this call.
    EnregistrerFrame();
    done(1);
}

QStringList TFicheGestionProfilsMessagerie::AppliquerModifications(IServiceProfilsMessagerie* AService)
{
    QStringList echecs;
    // Runs one service call and turns an exception into a line of the result, so one refusal does
    // not stop the following calls.
    const auto essayer = [&](const std::function<void()>& AAppel) {
        try {
            AAppel();
        } catch (const std::exception& E) {
            echecs << TexteException(E);
        }
    };
    // every deletion is attempted: one that fails leaves the others to be done
    for (const QString& identifiant : FSupprimes) essayer([&] { AService->SupprimerProfil(identifiant); });
    // Deletions are sent before this loop: deleting "Accueil" and creating another "Accueil"
    // reaches the service in that order. Rows left unmodified cause no call.
    for (int32_t i = 0; i < FTable.Nombre(); ++i) {
        const TypeAffProfilMessagerie& ligne = FTable.Ligne(i);
        if (ligne.Statut == TypeStatutModificationProfil::SMP_Cree) essayer([&] { AService->AjouterProfil(ligne.Profil); });
        else if (ligne.Statut == TypeStatutModificationProfil::SMP_Modifie)
            essayer([&] { AService->ModifierProfil(ligne.Profil.Identifiant, ligne.Profil); });
    }
    // One text for each failed call, deletions first; an empty list means that no call raised.
    return echecs;
}

void TFicheGestionProfilsMessagerie::BtnAnnulerClick(QObject*)
{
    // Gives up the changes still pending, but tokens already saved by EnregistrerJetonsObtenus
    // remain on the server.
    done(2);
}
