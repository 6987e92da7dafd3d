/*
 * Builds a settings panel for automatic updates, fills it from an update client and sends each
 * change back to that client. The constructor creates the controls of both layouts; Initialiser
 * then connects the client, shows the service state and passes the client's parameters to
 * AfficherParametres, which picks the visible controls. A click goes through
 * SurModifMajAutomatique, which refreshes the enabled states and then sends what LireParametres
 * reads from the controls. The update time has no control state of its own: it lives in FHeureMaj
 * as minutes since midnight and the edit shows its text. The journal opens in a replaceable
 * viewer, with a plain text dialog when none is set.
 */
#include "CommunProduits/Affichage/ecransprincipaux/FrameConfigMaj.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/Color.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/forms/VWBoiteDeDialogue.h"
#include "CommunProduits/Affichage/forms/VWControlsUtils.h"
#include "CommunProduits/Affichage/forms/VWGroupBox.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlace.h"
#include "application/ApplicationGraphique.h"
#include "application/ServiceControlManager.h"
#include "application/update/EvenementsSvcMaj.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/execution/Attente.h"
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

// The strings holding %s are completed by Format at display time, with the application name or,
// for SMajPlusRecente, the name of the newer version. SMajActiverAutomatique and SMajHeureFixe
// each caption one control in both layouts, so rewording one changes the two layouts together.
VW_RESOURCESTRING(SMajActiverAutomatique, "Activer la mise à jour automatique");
VW_RESOURCESTRING(SMajHeureFixe, "Mettre à jour silencieusement à heure fixe");
VW_RESOURCESTRING(SMajDesQuePossible, "Mettre à jour silencieusement dès que possible");
VW_RESOURCESTRING(SMajRechercher, "Rechercher les mises à jour maintenant");
VW_RESOURCESTRING(SMajVoirJournal, "Voir le journal du service de mise à jour");
VW_RESOURCESTRING(SMajServiceArrete, "Le service de mise à jour est arrêté.");
VW_RESOURCESTRING(SMajDemarrerService, "Démarrer le service de mise à jour");
VW_RESOURCESTRING(SMajConnecte, "%s est connecté au service de mise à jour.");
VW_RESOURCESTRING(SMajConnecteSansInternet,
                  "%s est connecté au service de mise à jour, mais ce dernier ne parvient pas à accéder à internet.");
VW_RESOURCESTRING(SMajNonConnecte, "%s ne parvient pas à accéder au service de mise à jour.");
VW_RESOURCESTRING(SMajChaqueDemarrage, "Mettre à jour à chaque démarrage de %s");
VW_RESOURCESTRING(SMajChaqueConnexion, "Mettre à jour à chaque connexion");
VW_RESOURCESTRING(SMajPlusRecente, "Il existe une mise à jour plus récente : %s, nous vous recommandons de l'installer.");
VW_RESOURCESTRING(SMajJournalTitre, "Journal des évènements");
VW_RESOURCESTRING(SMajJournalVide, "Le journal du service de mise à jour est vide.");

namespace {

constexpr TColor CouleurEtatMajSansInternet = RGB(255, 165, 0);
constexpr TColor CouleurEtatMajConnecte = RGB(0, 128, 0);

// The viewer sits in a function-local static, built on first use, so it can be set or read even
// while other static objects are being initialised. The reference returned lets
// DefinirAfficheurJournalEvenements replace it in place.
TAfficheurJournalEvenements& Afficheur()
{
    static TAfficheurJournalEvenements a;
    return a;
}

// Until the journal viewer is there: the page's entries, newest last, in a read-only list.
void AfficherJournalSimple(ISourceJournalEvenements* ASource, const QStringList& ACategories, int32_t AIndice)
{
    const QList<TypeEntreeJournalSvcMaj> entrees = LireJournalSvcMaj(ASource->GetJournal(ACategories, AIndice));
    QStringList lignes;
    // An entry without a date gives its text alone, so its line does not start with two stray
    // spaces.
    for (const TypeEntreeJournalSvcMaj& e : entrees)
        lignes << (e.Date.isEmpty() ? e.Texte : e.Date + QStringLiteral("  ") + e.Texte);
    // The text widget has no parent until CreerFiche takes it into the dialog. If that creation
    // throws, nobody owns it, so the catch block deletes it before passing the exception on. Once
    // the dialog exists it must not be deleted here.
    auto* texte = new QPlainTextEdit();
    texte->setReadOnly(true);
    texte->setPlainText(lignes.isEmpty() ? LoadResString(SMajJournalVide) : lignes.join(u'\n'));
    texte->resize(640, 360);
    std::unique_ptr<TVWBoiteDeDialogueGenerale> dialogue;
    try {
        dialogue.reset(CreerFiche<TVWBoiteDeDialogueGenerale>(GetFichePremierPlan(), TVWBDBoutons{TVWBDBouton::VWBFermer},
                                                              LoadResString(SMajJournalTitre), texte));
    } catch (...) {
        delete texte;
        throw;
    }
    dialogue->SetResizeable(true);
    dialogue->CalculerTaille(false);
    // exec blocks until the dialog is closed; the unique_ptr then destroys the dialog on return.
    dialogue->exec();
}

QString FormatHeure(int32_t AMinutes)
{
    // The double modulo brings any value into 0 to 1439, since % keeps the sign of a negative
    // number in C++. For example -30 gives -30, then 1410, shown as 23:30, and 1440 gives 00:00.
    // For 390 the result is 06:30, both parts padded to two digits.
    const int32_t m = ((AMinutes % 1440) + 1440) % 1440;
    return QStringLiteral("%1:%2").arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
}

// Sets a check box or radio button without the click notification. Filling the controls must not
// run SurModifMajAutomatique, which would send half-filled parameters back to the client.
template <class T>
void Cocher(T* AControle, bool AValeur)
{
    TVWCustomRadioCheck::SetCheckedSansClick(AControle, AValeur);
}

} // namespace

// One viewer serves the whole process, so a call replaces it for every frame. Whatever the
// function captures must live until it is replaced.
void DefinirAfficheurJournalEvenements(TAfficheurJournalEvenements AAfficheur)
{
    Afficheur() = std::move(AAfficheur);
}

void AfficherJournalEvenements(ISourceJournalEvenements* ASource, IInformationApplication* AInformation,
                               ISessionsClientsHttp* ASessions, IAttente* AAttente, const QStringList& ACategories,
                               int32_t AIndiceJournal, const QString& ATitre)
{
    // The fallback list needs the source, the categories and the page; the other arguments, ATitre
    // included, matter to an installed viewer alone.
    if (Afficheur()) Afficheur()(ASource, AInformation, ASessions, AAttente, ACategories, AIndiceJournal, ATitre);
    else AfficherJournalSimple(ASource, ACategories, AIndiceJournal);
}

// Creates the controls of both layouts, whichever is used, so the other methods can address each
// of them without a null check. The layout is chosen here once, from the keys held at that
// instant, and FModeAvance does not change afterwards: switching layout takes a new frame. Nothing
// is read from a client yet; that is left to Initialiser.
TFrameConfigMaj::TFrameConfigMaj(QWidget* AOwner) : TVWSkinFrame(AOwner)
{
    // Ctrl and Shift, and nothing else
    FModeAvance = QGuiApplication::keyboardModifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    // One handler serves all the check boxes and radio buttons, because LireParametres rereads the
    // whole set at each change and need not know which one was clicked.
    const auto clic = TNotifyEvent::De<&TFrameConfigMaj::SurModifMajAutomatique>(this);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(6, 6, 6, 6);
    colonne->setSpacing(6);

    LabelConnecte = new TVWLabel(Contenu());
    LabelConnecte->setObjectName(QStringLiteral("LabelConnecte"));
    LabelConnecte->SetWordWrap(true);
    LabelConnecte->SetAutoSize(true);
    colonne->addWidget(LabelConnecte);
    hlAction = new TVWLabel(Contenu());
    hlAction->setObjectName(QStringLiteral("hlAction"));
    hlAction->setCursor(Qt::PointingHandCursor);
    hlAction->SetAutoSize(true);
    TFont lien = hlAction->Font();
    lien.Color = RGB(0, 0, 255);
    lien.Style.Inclure(TFontStyle::fsUnderline);
    hlAction->SetFont(lien);
    // The label acts as a link: a click starts the service. Initialiser shows it when the service
    // is found stopped and hides it otherwise.
    hlAction->OnClick = TEvenementClic::De<&TFrameConfigMaj::DemarrerService>(this);
    colonne->addWidget(hlAction);

    gbMajAutomatique = new TVWCheckBoxGroupBox(Contenu());
    gbMajAutomatique->setObjectName(QStringLiteral("gbMajAutomatique"));
    gbMajAutomatique->SetCaption(LoadResString(SMajActiverAutomatique));
    // The group's own check box reports through its own setter, which is why gbMajAutomatique is
    // absent from the loop that wires the other controls below.
    gbMajAutomatique->SetOnCBClick(clic);
    auto* dansGroupe = new QVBoxLayout(gbMajAutomatique);
    dansGroupe->setContentsMargins(10, 22, 10, 8);
    rbMajHeureFixe = new TVWRadioButton(gbMajAutomatique);
    rbMajHeureFixe->setObjectName(QStringLiteral("rbMajHeureFixe"));
    rbMajHeureFixe->SetCaption(LoadResString(SMajHeureFixe));
    rbMajDesQuePossible = new TVWRadioButton(gbMajAutomatique);
    rbMajDesQuePossible->setObjectName(QStringLiteral("rbMajDesQuePossible"));
    rbMajDesQuePossible->SetCaption(LoadResString(SMajDesQuePossible));
    auto* ligneHeureAvancee = new QHBoxLayout();
    ligneHeureAvancee->setSpacing(5);
    ligneHeureAvancee->addWidget(rbMajHeureFixe);
    dansGroupe->addLayout(ligneHeureAvancee);
    dansGroupe->addWidget(rbMajDesQuePossible);
    colonne->addWidget(gbMajAutomatique);

    // The fixed-time row of the normal layout has its own panel, so that hiding the panel hides
    // the check box and the time edit together.
    PanelMajHeureFixe = new QWidget(Contenu());
    PanelMajHeureFixe->setObjectName(QStringLiteral("PanelMajHeureFixe"));
    auto* ligneHeure = new QHBoxLayout(PanelMajHeureFixe);
    ligneHeure->setContentsMargins(0, 0, 0, 0);
    ligneHeure->setSpacing(5);
    cbMajHeureFixe = new TVWCheckBox(PanelMajHeureFixe);
    cbMajHeureFixe->setObjectName(QStringLiteral("cbMajHeureFixe"));
    cbMajHeureFixe->SetCaption(LoadResString(SMajHeureFixe));
    ligneHeure->addWidget(cbMajHeureFixe);
    colonne->addWidget(PanelMajHeureFixe);

    cbMajDesQuePossible = new TVWCheckBox(Contenu());
    cbMajDesQuePossible->setObjectName(QStringLiteral("cbMajDesQuePossible"));
    cbMajDesQuePossible->SetCaption(LoadResString(SMajActiverAutomatique));
    colonne->addWidget(cbMajDesQuePossible);
    cbMajDemarrage = new TVWCheckBox(Contenu());
    cbMajDemarrage->setObjectName(QStringLiteral("cbMajDemarrage"));
    colonne->addWidget(cbMajDemarrage);
    for (TVWCustomRadioCheck* c : std::initializer_list<TVWCustomRadioCheck*>{
             rbMajHeureFixe, rbMajDesQuePossible, cbMajHeureFixe, cbMajDesQuePossible, cbMajDemarrage}) {
        c->SetAutoSize(true);
        c->OnClick = clic;
    }

    PanelBoutons = new QWidget(Contenu());
    PanelBoutons->setObjectName(QStringLiteral("PanelBoutons"));
    auto* boutons = new QHBoxLayout(PanelBoutons);
    boutons->setContentsMargins(0, 4, 0, 4);
    btnRechercherMaj = new TVWButton(PanelBoutons);
    btnRechercherMaj->setObjectName(QStringLiteral("btnRechercherMaj"));
    btnRechercherMaj->SetCaption(LoadResString(SMajRechercher));
    btnRechercherMaj->OnClick = TNotifyEvent::De<&TFrameConfigMaj::btnRechercherMajClick>(this);
    btnJournal = new TVWButton(PanelBoutons);
    btnJournal->setObjectName(QStringLiteral("btnJournal"));
    btnJournal->SetCaption(LoadResString(SMajVoirJournal));
    btnJournal->OnClick = TNotifyEvent::De<&TFrameConfigMaj::btnJournalClick>(this);
    boutons->addWidget(btnRechercherMaj);
    boutons->addWidget(btnJournal);
    boutons->addStretch(1);
    colonne->addWidget(PanelBoutons);

    LabelMeilleureVersion = new TVWLabel(Contenu());
    LabelMeilleureVersion->setObjectName(QStringLiteral("LabelMeilleureVersion"));
    LabelMeilleureVersion->SetWordWrap(true);
    LabelMeilleureVersion->SetAutoSize(true);
    TFont rouge = LabelMeilleureVersion->Font();
    rouge.Color = clRed;
    LabelMeilleureVersion->SetFont(rouge);
    colonne->addWidget(LabelMeilleureVersion);
    colonne->addStretch(1);

    // the time sits 5 pixels right of the fixed-time control of the mode
    edHeureMaj = new TVWPanelEdit(Contenu());
    edHeureMaj->setObjectName(QStringLiteral("edHeureMaj"));
    edHeureMaj->setFixedSize(60, 21);
    edHeureMaj->setCursor(Qt::PointingHandCursor);
    // reached from the keyboard too: Space, Enter or F2 opens the time editor
    edHeureMaj->setFocusPolicy(Qt::StrongFocus);
    // Mouse and keyboard events of the time edit reach the frame through this filter; without it
    // eventFilter would not see them and the time could not be opened for editing.
    edHeureMaj->installEventFilter(this);
    // There is a single time edit, placed in the row of the chosen layout. Adding it to a row also
    // reparents it to the widget that owns the row, the group box or PanelMajHeureFixe, so it is
    // shown and hidden with that widget.
    if (FModeAvance) ligneHeureAvancee->addWidget(edHeureMaj);
    else ligneHeure->addWidget(edHeureMaj);
    // The stretches come after the edit has been added; placed earlier, they would push it to the
    // right edge of its row.
    ligneHeureAvancee->addStretch(1);
    ligneHeure->addStretch(1);

    // Default time editor, which SetSaisieHeure can replace. The validating key and the typed text
    // come back from SaisirHeureSurControle but are not used here: the result and AHeure are
    // enough.
    FSaisieHeure = [](QWidget* AControle, TDateTime& AHeure) {
        TypeToucheDeValidation touche{};
        QString texte;
        return SaisirHeureSurControle(AControle, touche, AHeure, texte);
    };
    resize(520, 274);
}

// Turns a left button release, or one of the opening keys, on the enabled time edit into
// edHeureMajClick. Returning true consumes the event, so an Enter that opens the editor does not
// go on to the edit or its parents, where a dialog could take it for its default button.
// Everything else goes to the base class.
bool TFrameConfigMaj::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    if (AObjet == edHeureMaj && AEvenement->type() == QEvent::MouseButtonRelease && edHeureMaj->isEnabled() &&
        static_cast<QMouseEvent*>(AEvenement)->button() == Qt::LeftButton) {
        edHeureMajClick(edHeureMaj);
        return true;
    }
    if (AObjet == edHeureMaj && AEvenement->type() == QEvent::KeyPress && edHeureMaj->isEnabled()) {
        const int touche = static_cast<QKeyEvent*>(AEvenement)->key();
        if (touche == Qt::Key_Space || touche == Qt::Key_Return || touche == Qt::Key_Enter || touche == Qt::Key_F2) {
            edHeureMajClick(edHeureMaj);
            return true;
        }
    }
    return TVWSkinFrame::eventFilter(AObjet, AEvenement);
}

// An empty text hides the line altogether; a caller with nothing to report passes an empty string,
// whatever the colour.
void TFrameConfigMaj::AfficherEtat(const QString& ATexte, TColor ACouleur)
{
    TFont f = LabelConnecte->Font();
    f.Color = ACouleur;
    LabelConnecte->SetFont(f);
    LabelConnecte->SetCaption(ATexte);
    LabelConnecte->setVisible(!ATexte.isEmpty());
}

// Loads the whole frame from AClient, which must not be null. It can be called again on the same
// frame, as DemarrerService does, so it resets what an earlier pass may have changed.
// FNomApplication is read first because the state texts and the caption of cbMajDemarrage use it.
void TFrameConfigMaj::Initialiser(IClientSvcMaj* AClient)
{
    FClient = AClient;
    FNomApplication = AClient->GetInformationApplication() ? AClient->GetInformationApplication()->GetNomApplication() : QString();
    // An EAbort raised while connecting is swallowed and the frame goes on to show the state it
    // finds, such as not connected. Other exceptions leave the method before any control is
    // touched.
    try {
        AClient->Demarrer();
        AClient->AttendreConnexionServiceMaj();
    } catch (const EAbort&) {
    }
    // Back to the neutral state: a previous pass may have shown the link or disabled both buttons.
    hlAction->setVisible(false);
    btnRechercherMaj->setEnabled(true);
    btnJournal->setEnabled(true);

    TypeInfosServiceNT infos;
    // 1 = stopped
    if (TServiceControlManager::GetInfosServiceNT(NomServiceMaj, infos) && infos.Etat == 1) {
        AfficherEtat(LoadResString(SMajServiceArrete), clRed);
        hlAction->SetCaption(LoadResString(SMajDemarrerService));
        hlAction->setVisible(true);
    } else if (AClient->EstConnecte()) {
        // A working connection is confirmed in the advanced layout alone; in the normal one the
        // empty text hides the line.
        if (AClient->ServiceTelechargementAccessible())
            AfficherEtat(FModeAvance ? Format(LoadResString(SMajConnecte), {FNomApplication}) : QString(), CouleurEtatMajConnecte);
        else
            AfficherEtat(Format(LoadResString(SMajConnecteSansInternet), {FNomApplication}), CouleurEtatMajSansInternet);
    } else {
        AfficherEtat(Format(LoadResString(SMajNonConnecte), {FNomApplication}), clRed);
        btnRechercherMaj->setEnabled(false);
        btnJournal->setEnabled(false);
    }

    // Must come before the search button's visibility is decided, since it sets
    // FModeDerniereVersion, which that test reads.
    AfficherParametres(AClient->GetParam());
    // nothing to search for: the journal takes the search's place
    btnRechercherMaj->setVisible(FModeDerniereVersion || !AClient->GetMeilleureVersion().EstVide());
    AfficherMeilleureVersion();
    Contenu()->adjustSize();
    // Height follows the content, which varies with the controls shown; the width is kept.
    resize(width(), Contenu()->sizeHint().height());
}

// Shows AParametres in the controls and picks the visible ones. In the normal layout,
// osmMajHeureFixe shows the fixed-time panel and its absence shows cbMajDesQuePossible, never
// both. cbMajDemarrage also needs osmDerniereVersion there, while the advanced layout shows it
// unconditionally.
void TFrameConfigMaj::AfficherParametres(const TypeParamClientSvcMaj& AParametres)
{
    FModeHeureFixe = AParametres.OptionsMaj.Contient(TypeOptionSvcMaj::osmMajHeureFixe);
    FModeDerniereVersion = AParametres.OptionsMaj.Contient(TypeOptionSvcMaj::osmDerniereVersion);
    const bool automatique = AParametres.OptionsMaj.Contient(TypeOptionSvcMaj::osmMajAutomatique);
    gbMajAutomatique->setVisible(FModeAvance);
    PanelMajHeureFixe->setVisible(FModeHeureFixe && !FModeAvance);
    cbMajDesQuePossible->setVisible(!FModeAvance && !FModeHeureFixe);
    cbMajDemarrage->setVisible(FModeAvance || (FModeHeureFixe && FModeDerniereVersion));
    // The value goes to the controls of both layouts, hidden ones included, through the setters
    // without click, so nothing is sent to the client while loading.
    gbMajAutomatique->SetCBCheckedSansClick(automatique);
    Cocher(cbMajHeureFixe, automatique);
    Cocher(cbMajDesQuePossible, automatique);
    Cocher(rbMajHeureFixe, FModeHeureFixe);
    Cocher(rbMajDesQuePossible, !FModeHeureFixe);
    Cocher(cbMajDemarrage, AParametres.MajDemarrage);
    cbMajDemarrage->SetCaption(FModeDerniereVersion ? Format(LoadResString(SMajChaqueDemarrage), {FNomApplication})
                                                    : LoadResString(SMajChaqueConnexion));
    FHeureMaj = AParametres.HeureMaj;
    edHeureMaj->SetCaption(FormatHeure(FHeureMaj));
    // Comes last because it derives the enabled states from the check marks just set.
    MettreAJourEtats();
}

// Enables the choices that depend on a check mark. In the advanced layout the time needs both the
// group checked and the fixed-time choice. The normal layout without a fixed time needs no update,
// as its time edit is hidden with its panel.
void TFrameConfigMaj::MettreAJourEtats()
{
    if (FModeAvance) {
        const bool actif = gbMajAutomatique->CBChecked();
        rbMajHeureFixe->setEnabled(actif);
        rbMajDesQuePossible->setEnabled(actif);
        edHeureMaj->setEnabled(actif && rbMajHeureFixe->Checked());
    } else if (FModeHeureFixe) {
        edHeureMaj->setEnabled(cbMajHeureFixe->Checked());
    }
}

// Rebuilds the parameters from the controls of the current layout, looking at check marks and not
// at enabled states. Unchecking the advanced group with the fixed time chosen at 390 thus gives
// osmMajHeureFixe without osmMajAutomatique, with the time still 390, so the choice survives being
// switched off.
TypeParamClientSvcMaj TFrameConfigMaj::LireParametres() const
{
    TypeParamClientSvcMaj p;
    if (FModeAvance) {
        if (gbMajAutomatique->CBChecked()) p.OptionsMaj.Inclure(TypeOptionSvcMaj::osmMajAutomatique);
        if (rbMajHeureFixe->Checked()) p.OptionsMaj.Inclure(TypeOptionSvcMaj::osmMajHeureFixe);
    } else if (FModeHeureFixe) {
        p.OptionsMaj.Inclure(TypeOptionSvcMaj::osmMajHeureFixe);
        if (cbMajHeureFixe->Checked()) p.OptionsMaj.Inclure(TypeOptionSvcMaj::osmMajAutomatique);
    } else if (cbMajDesQuePossible->Checked()) {
        p.OptionsMaj.Inclure(TypeOptionSvcMaj::osmMajAutomatique);
    }
    // No control edits this option; it is carried over from the parameters last shown, otherwise
    // the first click would drop it.
    if (FModeDerniereVersion) p.OptionsMaj.Inclure(TypeOptionSvcMaj::osmDerniereVersion);
    p.HeureMaj = FHeureMaj;
    // Read even when the box is hidden: it then still holds the value received, which goes back
    // unchanged.
    p.MajDemarrage = cbMajDemarrage->Checked();
    return p;
}

// Before Initialiser there is no client, and a change then stays in the controls.
void TFrameConfigMaj::EnvoyerParametres()
{
    if (FClient) FClient->SetParam(LireParametres());
}

void TFrameConfigMaj::SurModifMajAutomatique(QObject*)
{
    MettreAJourEtats();
    EnvoyerParametres();
}

// Runs the time editor and stores its answer as minutes. TDateTime counts in days, so 390 minutes
// goes in as 390 / 1440, about 0.2708.
void TFrameConfigMaj::edHeureMajClick(QObject*)
{
    TDateTime heure = double(FHeureMaj) / 1440.0;
    // A cancelled entry leaves the time as it was and sends nothing.
    if (!FSaisieHeure || !FSaisieHeure(edHeureMaj, heure)) return;
    // Drops any whole days. 18:45 comes back as 0.78125, and times 1440 that is 1125. Rounding is
    // needed because most minutes have no exact binary fraction and truncation could lose one; the
    // modulo turns a value rounded up to 1440 back into midnight.
    const double fraction = heure - std::floor(heure);
    FHeureMaj = int32_t(std::lround(fraction * 1440.0)) % 1440;
    edHeureMaj->SetCaption(FormatHeure(FHeureMaj));
    EnvoyerParametres();
}

void TFrameConfigMaj::btnRechercherMajClick(QObject*)
{
    if (!FClient) return;
    try {
        // When no update was launched, the label is refreshed, as the search may have changed the
        // best version known.
        if (!FClient->LancerMiseAJour()) AfficherMeilleureVersion();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageInformation(TexteException(e), QString());
    }
}

void TFrameConfigMaj::btnJournalClick(QObject*)
{
    if (!FClient) return;
    // Read at the click, independently of FModeAvance: the wider journal is available from the
    // normal layout too.
    const bool tout = QGuiApplication::keyboardModifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    RefPtr<ISessionsClientsHttp> sessions;
    RefPtr<IAttente> attente;
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(sessions);
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(attente);
    AfficherJournalEvenements(FClient.Get(), FClient->GetInformationApplication().Get(), sessions.Get(), attente.Get(),
                              tout ? QStringList{QString()} : QStringList{QStringLiteral("HIST")}, tout ? -1 : 0);
}

// Asks for the start of the service through LancerConfigAdminWindows, then runs Initialiser again.
// That reconnects the client and queries the service anew, so the link disappears if the service
// is no longer stopped.
void TFrameConfigMaj::DemarrerService(QObject*)
{
    TypeParamConfigAdminWindows param;
    param.ServiceWindows.Action = TypeGenreActionServiceWindows::GASW_Demarrage;
    param.ServiceWindows.Identifiant = NomServiceMaj;
    RefPtr<ISessionsClientsHttp> sessions;
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(sessions);
    LancerConfigAdminWindows(window(), param, sessions.Get());
    if (FClient) Initialiser(FClient.Get());
}

void TFrameConfigMaj::AfficherMeilleureVersion()
{
    // Stays empty, which hides the label, when there is no client, no application information or
    // no newer version. The comparison is strict: a best version equal to the running one shows
    // nothing.
    QString texte;
    const RefPtr<IInformationApplication> information = FClient ? FClient->GetInformationApplication() : nullptr;
    if (information) {
        const TypeVersion meilleure = FClient->GetMeilleureVersion();
        if (meilleure > information->GetVersion())
            // the name left out leaves the separator that followed it
            texte = Format(LoadResString(SMajPlusRecente), {information->GetNomAvecVersionDe(meilleure, 4, 1).trimmed()});
    }
    LabelMeilleureVersion->SetCaption(texte);
    LabelMeilleureVersion->setVisible(!texte.isEmpty());
}
