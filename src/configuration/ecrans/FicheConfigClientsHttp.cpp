/*
 * Builds the window once, then keeps it in step with the configuration by a single refresh,
 * Afficher, which recopies the values into the controls. A click goes through a small slot to a
 * public handler, which writes to FConfig or opens a dialog from a static table, and usually
 * refreshes afterwards. Changes made elsewhere come in through the subscription and end in the
 * same refresh. FEnAffichage ties the two directions together: while it is set, a control that
 * changes state cannot write back to the configuration. A search for a better configuration can
 * also start by itself, through an event posted when the window is first shown.
 */
#include "configuration/ecrans/FicheConfigClientsHttp.h"

#include "CommunProduits/Affichage/boutons/PanelTitre.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/Color.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/listeselection/ListeSelec.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "application/ApplicationGraphique.h"
#include "configuration/ecrans/ChoixConfigClientsHttp.h"
#include "core/containers/Orderings.h"
#include "core/system/InfoSysteme.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

VW_RESOURCESTRING(SCaptionConfigurationHttp, "Configuration HTTP");
VW_RESOURCESTRING(SChoixDuServeurProxy, "Choix du serveur proxy");
VW_RESOURCESTRING(SCopierVersConfigSysteme, "Copier ces paramètres vers ceux par défaut du système");
VW_RESOURCESTRING(SProxiesAvecAuthentifiants, "Serveurs proxy pour lesquels des authentifiants sont enregistrés");
VW_RESOURCESTRING(SAucunAuthentifiant, "Aucun authentifiant n'est enregistré pour l'instant");
VW_RESOURCESTRING(SSecuriteRequetesHttps, "Sécurité des requêtes HTTPS");
VW_RESOURCESTRING(SAutoriserAnciennesVersionsTLS, "Autoriser les anciennes versions de TLS (moins sécurisées)");
VW_RESOURCESTRING(STesterLaConfiguration, "Tester la configuration");
VW_RESOURCESTRING(SFermerConfigHttp, "Fermer");
VW_RESOURCESTRING(SAdresseADefinir, "(adresse à définir)");
VW_RESOURCESTRING(STitreProxiesAvecAuthentifiants, "Serveurs proxy avec authentifiants");
VW_RESOURCESTRING(SAucuneMeilleureConfiguration, "Aucune meilleure configuration n'a été trouvée.");
VW_RESOURCESTRING(SCaptionTestConfigCourante, "Test de la configuration courante");

namespace {

using G = TypeGenreConfigProxyClientsHttp;

class TEvenementRecherche : public QEvent
{
public:
    // The number must stay equal to the one tested in TFicheConfigClientsHttp::event, or the
    // search asked at opening would never start.
    TEvenementRecherche() : QEvent(QEvent::Type(QEvent::User + 100)) {}
};

// Fills a fresh table on each call, which lets RetablirDialogues undo any replacement with one
// assignment.
TFicheConfigClientsHttp::TDialogues DialoguesParDefaut()
{
    TFicheConfigClientsHttp::TDialogues d;
    d.ChoisirProxy = &ChoisirProxyConfigHttp;
    d.ChoisirExceptions = &ChoisirExceptionsConfigHttp;
    d.ChoisirUrl = &ChoisirUrlConfigHttp;
    d.AfficherResultats = &AfficherResultats;
    d.AfficherPropositions = &AfficherPropositions;
    d.Information = [](const QString& ATexte) { MessageInformationSansTitre(ATexte); };
    // Asks the window system for the keys held at this moment, where keyboardModifiers would give
    // the state known from the last events received.
    d.Modificateurs = [] { return QGuiApplication::queryKeyboardModifiers(); };
    return d;
}

// The credentials list reports nothing the form needs.
class TContainerProxiesAvecAuth : public TAvecInterfaces<TObjetInterfacable, IContainerListeSelec>
{
    VW_CLASS(TContainerProxiesAvecAuth, TObjetInterfacable)
public:
    TContainerProxiesAvecAuth() : inherited(true) {}
    void SurResultatRemplissage(TListeSelec*, int32_t) override {}
    void SurChangementSelection(TListeSelec*) override {}
    void SurRedimensionnementListe(TListeSelec*, int32_t, int32_t) override {}
    void SurEtatEdition(TListeSelec*, bool) override {}
    void SurModificationContenu(TListeSelec*, int32_t, int32_t) override {}
};

TVWButton* BoutonTroisPoints(QWidget* AParent)
{
    auto* b = new TVWButton(AParent);
    b->SetCaption(QStringLiteral("..."));
    b->setFixedSize(26, 22);
    return b;
}

}   // namespace

// One table for the whole process, built on the first call. It is returned by reference, so a
// replaced entry takes effect at once in forms that are already open. Apart from Modificateurs,
// the entries are called without a test for emptiness, and calling an empty std::function throws.
TFicheConfigClientsHttp::TDialogues& TFicheConfigClientsHttp::Dialogues()
{
    static TDialogues d = DialoguesParDefaut();
    return d;
}

void TFicheConfigClientsHttp::RetablirDialogues()
{
    Dialogues() = DialoguesParDefaut();
}

// AConfig must not be null: it is used right away to fill the controls. Construire has to come
// first, since Afficher dereferences the controls it creates.
TFicheConfigClientsHttp::TFicheConfigClientsHttp(QObject* AOwner, IConfigClientsHttp* AConfig, IAttente* AAttente,
                                                 bool AChercherMeilleureConfig)
    : inherited(AOwner, 1), FConfig(AConfig), FAttente(AAttente), FChercherMeilleureConfig(AChercherMeilleureConfig),
      FCouleurLectureSeule(clBtnFace), FCouleurEditable(clWindow)
{
    SetPosition(TPosition::poMainFormCenter);
    SetMaximiser(false);
    Construire();
    // 5
    FConfig->VerifierChangementConfig(true);
    // The first display comes before the subscription, so it is made explicitly here and waits for
    // no notification.
    Afficher();
    FConfig->AjouterAbonne(this);
    // Set only once the subscription is made; the destructor relies on it to withdraw exactly what
    // was added.
    FAbonne = true;
}

// The subscription is withdrawn before anything is freed, because a notification arriving later
// would run Afficher on controls that are gone.
TFicheConfigClientsHttp::~TFicheConfigClientsHttp()
{
    if (FAbonne && FConfig) FConfig->RetirerAbonne(this);
    // the list first: it lets go of the content it shows
    delete lstProxiesAvecInfoAuth;
    lstProxiesAvecInfoAuth = nullptr;
    if (FContenuAuth) FreeObject(FContenuAuth);
}

// AAjoutees works both ways: it comes in with row numbers and goes out with those that are kept.
// With three rows and {1, 4} coming in, {1} goes out if AGarderSelection is true, and nothing
// otherwise. The rows are read again first, so the bounds are those of the current list.
bool TContenuSelecProxiesAvecAuth::Remplir(TListeSelec*, TypeLignesSelec& AAjoutees, TypeLignesSelec& ARetirees,
                                           int32_t& ANbLignes, bool AGarderSelection)
{
    Charger();
    ANbLignes = int32_t(FLignes.size());
    ARetirees.clear();
    TypeLignesSelec gardees;
    if (AGarderSelection)
        for (const int32_t l : AAjoutees)
            if (l >= 0 && l < ANbLignes) gardees.append(l);
    AAjoutees = gardees;
    return false;
}

QString TContenuSelecProxiesAvecAuth::GetTexteTitre(TListeSelec*, int32_t, int32_t)
{
    return LoadResString(STitreProxiesAvecAuthentifiants);
}

// Turns row numbers into proxy names before touching the configuration, because a reload replaces
// FLignes and the numbers would then point elsewhere. Numbers out of range are skipped; if none is
// left, the method returns false without calling the configuration or the callback.
bool TContenuSelecProxiesAvecAuth::Supprimer(TListeSelec*, const TypeLignesSelec& ALignes)
{
    QStringList proxies;
    for (const int32_t l : ALignes)
        if (l >= 0 && l < FLignes.size()) proxies.append(FLignes[l]);
    if (proxies.isEmpty()) return false;
    FConfig->SupprimerInfoAuthDeProxies(proxies);
    // Reloaded before the callback, which looks at Lignes() to decide whether the text for an
    // empty list shows.
    Charger();
    if (ApresSuppressionFaite) ApresSuppressionFaite();
    return true;
}

// Read-only stops typing, not setText, so Afficher can still fill the field. The filter brings its
// double-clicks to eventFilter.
void TFicheConfigClientsHttp::Capter(TEditConfigClientsHttp* AEdit)
{
    AEdit->SetReadOnly(true);
    AEdit->installEventFilter(this);
}

// Runs once, from the constructor. The order of the calls is the order on screen, since the radio
// buttons and their grids are added one after the other to the same vertical layout. No
// configuration value is put into the fields here; that is left to Afficher.
void TFicheConfigClientsHttp::Construire()
{
    setWindowTitle(LoadResString(SCaptionConfigurationHttp));
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(10, 8, 10, 8);
    colonne->setSpacing(6);

    ptChoixProxy = new TVWPanelTitre(Contenu());
    ptChoixProxy->SetCaption(LoadResString(SChoixDuServeurProxy));
    colonne->addWidget(ptChoixProxy);

    // the four radio buttons share one parent: they make one group
    auto* choix = new QWidget(Contenu());
    auto* vChoix = new QVBoxLayout(choix);
    vChoix->setContentsMargins(0, 0, 0, 0);
    vChoix->setSpacing(4);
    colonne->addWidget(choix);

    // The buttons share one handler, which recognises them by the sender; a new mode also needs a
    // branch in rbGenreClick and a line in Afficher.
    const auto radio = [&](const TResourceString& ATexte) {
        auto* r = new TVWRadioButton(choix);
        r->SetCaption(LoadResString(ATexte));
        r->OnClick = Methode<&TFicheConfigClientsHttp::rbGenreClick>(this);
        vChoix->addWidget(r);
        return r;
    };
    const auto edit = [&](QWidget* AParent, const TResourceString& AIndicatif) {
        auto* e = new TEditConfigClientsHttp(AParent);
        e->SetTexteIndicatif(LoadResString(AIndicatif));
        e->setMinimumWidth(320);
        Capter(e);
        return e;
    };
    // Returns both the widget, parent of the fields, and its layout. The left margin of 24 sets
    // the fields in under their radio button, and column 1 takes the spare width.
    const auto grille = [&]() {
        auto* g = new QWidget(choix);
        auto* l = new QGridLayout(g);
        l->setContentsMargins(24, 0, 0, 4);
        l->setHorizontalSpacing(6);
        l->setVerticalSpacing(3);
        l->setColumnStretch(1, 1);
        vChoix->addWidget(g);
        return std::pair{g, l};
    };
    const auto libelle = [](QWidget* AParent, const QString& ATexte) {
        auto* l = new TVWLabel(AParent);
        l->SetCaption(ATexte);
        return l;
    };
    const QString exceptions = FormaterLibelle(LoadResString(SServeursEnAccesDirect));

    rbConfigSysteme = radio(SOptionConfigSysteme);
    {
        auto [g, l] = grille();
        edProxyHttpSysteme = edit(g, SPasDeServeurProxy);
        edProxyHttpsSysteme = edit(g, SPasDeServeurProxy);
        edTabExceptionsProxiesSysteme = edit(g, SAucunServeur);
        l->addWidget(libelle(g, LoadResString(SPourConnexionsHttp)), 0, 0);
        l->addWidget(edProxyHttpSysteme, 0, 1);
        l->addWidget(libelle(g, LoadResString(SPourConnexionsHttps)), 1, 0);
        l->addWidget(edProxyHttpsSysteme, 1, 1);
        l->addWidget(libelle(g, exceptions), 2, 0);
        l->addWidget(edTabExceptionsProxiesSysteme, 2, 1);
    }
    rbConfigVelloria = radio(SOptionConfigVelloria);
    {
        auto [g, l] = grille();
        edProxyHttpVelloria = edit(g, SPasDeServeurProxy);
        edProxyHttpsVelloria = edit(g, SPasDeServeurProxy);
        edTabExceptionsProxiesVelloria = edit(g, SAucunServeur);
        btnProxyHttpVelloria = BoutonTroisPoints(g);
        btnProxyHttpsVelloria = BoutonTroisPoints(g);
        btnTabExceptionsProxiesVelloria = BoutonTroisPoints(g);
        btnProxyHttpVelloria->OnClick = Methode<&TFicheConfigClientsHttp::SurBoutonProxyHttp>(this);
        btnProxyHttpsVelloria->OnClick = Methode<&TFicheConfigClientsHttp::SurBoutonProxyHttps>(this);
        btnTabExceptionsProxiesVelloria->OnClick = Methode<&TFicheConfigClientsHttp::SurBoutonExceptions>(this);
        l->addWidget(libelle(g, LoadResString(SPourConnexionsHttp)), 0, 0);
        l->addWidget(edProxyHttpVelloria, 0, 1);
        l->addWidget(btnProxyHttpVelloria, 0, 2);
        l->addWidget(libelle(g, LoadResString(SPourConnexionsHttps)), 1, 0);
        l->addWidget(edProxyHttpsVelloria, 1, 1);
        l->addWidget(btnProxyHttpsVelloria, 1, 2);
        l->addWidget(libelle(g, exceptions), 2, 0);
        l->addWidget(edTabExceptionsProxiesVelloria, 2, 1);
        l->addWidget(btnTabExceptionsProxiesVelloria, 2, 2);
        btnCopierConfigVelloriaVersConfigSysteme = new TVWButton(g);
        btnCopierConfigVelloriaVersConfigSysteme->SetCaption(LoadResString(SCopierVersConfigSysteme));
        btnCopierConfigVelloriaVersConfigSysteme->SetAutoSize(true);
        btnCopierConfigVelloriaVersConfigSysteme->OnClick = Methode<&TFicheConfigClientsHttp::SurBoutonCopier>(this);
        // 4: the elevation shield has no picture on this platform; the launcher asks for the rights
        l->addWidget(btnCopierConfigVelloriaVersConfigSysteme, 3, 1, 1, 2, Qt::AlignLeft);
    }
    rbUrlConfigProxies = radio(SOptionUrlConfig);
    {
        auto [g, l] = grille();
        edUrlConfigProxies = edit(g, SAdresseADefinir);
        btnUrlConfigProxies = BoutonTroisPoints(g);
        btnUrlConfigProxies->OnClick = Methode<&TFicheConfigClientsHttp::SurBoutonUrl>(this);
        l->addWidget(edUrlConfigProxies, 0, 1);
        l->addWidget(btnUrlConfigProxies, 0, 2);
    }
    rbWpad = radio(SOptionWpad);

    ptAuthentification = new TVWPanelTitre(Contenu());
    ptAuthentification->SetCaption(LoadResString(SProxiesAvecAuthentifiants));
    colonne->addWidget(ptAuthentification);
    {
        auto* zone = new QWidget(Contenu());
        auto* h = new QHBoxLayout(zone);
        h->setContentsMargins(24, 0, 0, 0);
        // The form keeps a reference of its own, as the list is handed a plain pointer.
        FContainerAuth = RefPtr<IContainerListeSelec>(NewObject<TContainerProxiesAvecAuth>());
        // Created before the list that displays it and freed after it, in the destructor.
        FContenuAuth = NewObject<TContenuSelecProxiesAvecAuth>(FConfig.Get());
        FContenuAuth->Charger();
        lstProxiesAvecInfoAuth = TListeSelec::CreateIntegree(zone, FContainerAuth.Get());
        lstProxiesAvecInfoAuth->setObjectName(QStringLiteral("Proxy"));
        lstProxiesAvecInfoAuth->DefinirColonnes({0}, {420}, {}, {});
        lstProxiesAvecInfoAuth->DefinirLignesTitre({1.0});
        lstProxiesAvecInfoAuth->SetAvecBoutonExportCSV(false);
        lstProxiesAvecInfoAuth->SetContenu(FContenuAuth, {TypeOptionListeSelec::cSelecAvecMultiSelection,
                                                          TypeOptionListeSelec::cSelecSupprPoubelle,
                                                          TypeOptionListeSelec::cSelecSansBoutonRecherche,
                                                          TypeOptionListeSelec::cSelecToujoursValidable});
        // four rows under the title
        const int32_t ligne = lstProxiesAvecInfoAuth->ListeChoix->GetDefaultRowHeight();
        // The fifth row is the title: with rows 20 pixels high, the list is 5 * 20 + 8 = 108
        // pixels high.
        lstProxiesAvecInfoAuth->setFixedHeight(5 * ligne + 8);
        // the empty list's text, over its first row
        lblAucunAuthentifiant = new TVWLabel(lstProxiesAvecInfoAuth);
        lblAucunAuthentifiant->SetCaption(LoadResString(SAucunAuthentifiant));
        // One row down, to clear the title: with rows of 20 pixels, the label starts at y = 26.
        lblAucunAuthentifiant->move(6, ligne + 6);
        // Supprimer calls this after its reload, so the label appears as soon as the last proxy is
        // deleted, without waiting for a full refresh.
        FContenuAuth->ApresSuppressionFaite = [this] { lblAucunAuthentifiant->setVisible(FContenuAuth->Lignes().isEmpty()); };
        h->addWidget(lstProxiesAvecInfoAuth, 1);
        colonne->addWidget(zone);
    }

    ptAnciennesVersionsTLS = new TVWPanelTitre(Contenu());
    ptAnciennesVersionsTLS->SetCaption(LoadResString(SSecuriteRequetesHttps));
    colonne->addWidget(ptAnciennesVersionsTLS);
    {
        auto* zone = new QWidget(Contenu());
        auto* h = new QHBoxLayout(zone);
        h->setContentsMargins(24, 0, 0, 0);
        cbAnciennesVersionsTLS = new TVWCheckBox(zone);
        cbAnciennesVersionsTLS->SetCaption(LoadResString(SAutoriserAnciennesVersionsTLS));
        cbAnciennesVersionsTLS->OnClick = Methode<&TFicheConfigClientsHttp::SurCaseTLS>(this);
        h->addWidget(cbAnciennesVersionsTLS);
        h->addStretch(1);
        colonne->addWidget(zone);
    }

    auto* fpBoutons = new QWidget(Contenu());
    auto* hb = new QHBoxLayout(fpBoutons);
    hb->setContentsMargins(0, 6, 0, 0);
    hb->addStretch(1);
    btnTester = new TVWButton(fpBoutons);
    btnTester->SetCaption(LoadResString(STesterLaConfiguration));
    btnTester->SetAutoSize(true);
    btnTester->setFixedHeight(24);
    btnTester->OnClick = Methode<&TFicheConfigClientsHttp::SurBoutonTester>(this);
    btnFermer = new TVWButton(fpBoutons);
    btnFermer->SetCaption(LoadResString(SFermerConfigHttp));
    btnFermer->setFixedSize(90, 24);
    // Closing has nothing to save or undo: the handlers write each choice to the configuration
    // when it is made. That is why the one closing button can answer mrCancel.
    btnFermer->ModalResult = mrCancel;
    hb->addWidget(btnTester);
    hb->addWidget(btnFermer);
    colonne->addWidget(fpBoutons);
    colonne->addStretch(1);

    // 2: the system's fields never take the editable colour
    for (auto* e : {edProxyHttpSysteme, edProxyHttpsSysteme, edTabExceptionsProxiesSysteme})
        e->Colorer(FCouleurLectureSeule);
    // Measured once the controls are in the layout. The width is at least 640: a hint of 500 gives
    // 640, a hint of 800 stays 800.
    const QSize t = Contenu()->layout()->sizeHint();
    resize(std::max(640, t.width()), t.height());
}

// Can be called at any time after Construire: it reads the configuration afresh and writes nothing
// to it. The handlers call it after a change, and the subscription calls it for changes made
// elsewhere.
void TFicheConfigClientsHttp::Afficher()
{
    // A refresh that is set off again from within itself is dropped; the one under way goes on to
    // the end.
    if (FEnAffichage) return;
    FEnAffichage = true;
    // Clears the flag on every way out, an exception included. If it stayed set, later refreshes
    // and clicks on the radio buttons or the TLS box would be ignored for good.
    struct TFin
    {
        bool& B;
        ~TFin() { B = false; }
    } fin{FEnAffichage};

    // The mode is read once and decides both the checked button and the fields that can be edited.
    // In gcpWpad, for instance, both velloria and url are false below, so the \"...\" buttons and
    // the copy button are disabled.
    const G genre = FConfig->GetGenreConfigProxy();
    rbConfigSysteme->SetCheckedParProgramme(genre == G::gcpConfigSysteme);
    rbConfigVelloria->SetCheckedParProgramme(genre == G::gcpConfigVelloria);
    rbUrlConfigProxies->SetCheckedParProgramme(genre == G::gcpUrlConfig);
    rbWpad->SetCheckedParProgramme(genre == G::gcpWpad);

    // For display only: exceptions a and b appear as \"a, b\", and the text is never split back
    // into a list here.
    const QString separateur = QStringLiteral(", ");
    edProxyHttpSysteme->setText(FConfig->GetProxyHttpSysteme());
    edProxyHttpsSysteme->setText(FConfig->GetProxyHttpsSysteme());
    edTabExceptionsProxiesSysteme->setText(FConfig->GetTabExceptionsProxiesSysteme().join(separateur));

    const bool velloria = genre == G::gcpConfigVelloria;
    edProxyHttpVelloria->setText(FConfig->GetProxyHttpVelloria());
    edProxyHttpsVelloria->setText(FConfig->GetProxyHttpsVelloria());
    edTabExceptionsProxiesVelloria->setText(FConfig->GetTabExceptionsProxiesVelloria().join(separateur));
    for (auto* b : {btnProxyHttpVelloria, btnProxyHttpsVelloria, btnTabExceptionsProxiesVelloria}) b->setEnabled(velloria);
    for (auto* e : {edProxyHttpVelloria, edProxyHttpsVelloria, edTabExceptionsProxiesVelloria})
        e->Colorer(velloria ? FCouleurEditable : FCouleurLectureSeule);
    btnCopierConfigVelloriaVersConfigSysteme->setEnabled(velloria);

    const bool url = genre == G::gcpUrlConfig;
    edUrlConfigProxies->setText(FConfig->GetUrlConfigProxies());
    btnUrlConfigProxies->setEnabled(url);
    edUrlConfigProxies->Colorer(url ? FCouleurEditable : FCouleurLectureSeule);

    // When the system decides on TLS versions, the box is shown unticked and disabled whatever the
    // stored setting. That setting is left alone, so it shows again once the system no longer
    // decides.
    if (FConfig->GetUtiliserVersionsTLSDuSysteme()) {
        cbAnciennesVersionsTLS->SetEtatSansClick(false);
        cbAnciennesVersionsTLS->setEnabled(false);
    } else {
        cbAnciennesVersionsTLS->setEnabled(true);
        cbAnciennesVersionsTLS->SetEtatSansClick(FConfig->GetAnciennesVersionsTLS());
    }

    // Comes before the label, because Remplir reloads the rows whose number the label depends on.
    lstProxiesAvecInfoAuth->Actualiser(true);
    lblAucunAuthentifiant->setVisible(FContenuAuth->Lignes().isEmpty());
}

// ---------------------------------------------------------------- handlers

void TFicheConfigClientsHttp::rbClick(TypeGenreConfigProxyClientsHttp AGenre)
{
    // Ignores a click that comes from Afficher setting the buttons, which would otherwise write
    // the mode back while it is being read.
    if (FEnAffichage) return;
    FConfig->SetGenreConfigProxy(AGenre);
    // Needed beyond the radio buttons: the new mode changes which fields are coloured as editable
    // and which buttons are enabled.
    Afficher();
}

// Compares addresses, so an unknown sender changes nothing.
void TFicheConfigClientsHttp::rbGenreClick(QObject* ASender)
{
    if (ASender == rbConfigSysteme) rbClick(G::gcpConfigSysteme);
    else if (ASender == rbConfigVelloria) rbClick(G::gcpConfigVelloria);
    else if (ASender == rbUrlConfigProxies) rbClick(G::gcpUrlConfig);
    else if (ASender == rbWpad) rbClick(G::gcpWpad);
}

void TFicheConfigClientsHttp::btnProxyVelloriaClick(bool AHttps)
{
    // Disabling the button is not enough: a double-click on the field also leads here, in any
    // mode. The chooser opens over the field of the chosen protocol, and the form is refreshed
    // only if it answers true.
    if (!rbConfigVelloria->Checked()) return;
    if (Dialogues().ChoisirProxy(FConfig.Get(), FAttente.Get(), AHttps, AHttps ? edProxyHttpsVelloria : edProxyHttpVelloria))
        Afficher();
}

void TFicheConfigClientsHttp::btnTabExceptionsProxiesVelloriaClick()
{
    // The same guard as for the proxies, for the same double-click route.
    if (!rbConfigVelloria->Checked()) return;
    if (Dialogues().ChoisirExceptions(FConfig.Get(), edTabExceptionsProxiesVelloria)) Afficher();
}

void TFicheConfigClientsHttp::btnUrlConfigProxiesClick()
{
    // Tests the button for the configuration address, as this field belongs to that mode.
    if (!rbUrlConfigProxies->Checked()) return;
    if (Dialogues().ChoisirUrl(FConfig.Get(), FAttente.Get(), edUrlConfigProxies)) Afficher();
}

void TFicheConfigClientsHttp::cbAnciennesVersionsTLSClick()
{
    // Afficher sets the box from the configuration; without this test, showing it unticked under
    // the system's TLS choice could overwrite the stored setting.
    if (FEnAffichage) return;
    FConfig->SetAnciennesVersionsTLS(cbAnciennesVersionsTLS->EstCoche());
}

// Asks for one change only, the system's HTTP configuration, and does not look at how the launch
// went. The mode is not tested here: Afficher disables the button outside gcpConfigVelloria.
void TFicheConfigClientsHttp::btnCopierConfigVelloriaVersConfigSystemeClick()
{
    TypeParamConfigAdminWindows requete;
    requete.ChangerConfigHttpSysteme = true;
    // the change comes back through the subscription
    LancerConfigAdminWindows(this, requete, Interroger<ISessionsClientsHttp>(FConfig).Get());
}

void TFicheConfigClientsHttp::btnTesterClick(Qt::KeyboardModifiers AModificateurs)
{
    // Shift and Ctrl together skip the test and go straight to the search; either key alone runs
    // the normal test.
    if (AModificateurs.testFlag(Qt::ShiftModifier) && AModificateurs.testFlag(Qt::ControlModifier)) {
        ChercherMeilleureConfig(true);
        return;
    }
    const auto resultats = AvecIndicateurAttente([this] { return FConfig->TesterConfig(FAttente.Get()); });
    const bool echec = ContientTestConfigClientsHttpEnEchec(resultats);
    // The options are bits added together. The proxy column is always asked for, the offer to
    // search only after a failure.
    uint32_t options = OptionResultatsColonneProxy;
    if (echec) options |= OptionResultatsChercherMeilleure;
    // The results window can run its own event loop, during which this form may be destroyed. The
    // pointer then becomes null, and the method leaves without touching a member.
    const QPointer<TFicheConfigClientsHttp> moi(this);
    const bool chercher =
        Dialogues().AfficherResultats(FConfig.Get(), LoadResString(SCaptionTestConfigCourante), resultats, options);
    if (!moi) return;
    // Done whatever the answer, since the dialog was given the configuration and may have changed
    // it.
    Afficher();
    // The answer counts only after a failure, the one case in which the search was offered. The
    // message box is wanted here, because the user asked for this search.
    if (echec && chercher) ChercherMeilleureConfig(true);
}

// Callers pass true when the user asked for the search, and false for the one started at opening,
// which then ends silently if it finds nothing.
void TFicheConfigClientsHttp::ChercherMeilleureConfig(bool AMessageSiAucune)
{
    TypeTabPropositionsModifConfigClientsHttp propositions;
    // The proposals come out through the captured variable; the empty results table returned is
    // there only for the helper, and its value is not used.
    AvecIndicateurAttente([&] {
        propositions = FConfig->ChercherAutresConfigs(FAttente.Get());
        return TypeTabResultatsTestsConfigClientsHttp{};
    });
    if (!propositions.empty()) {
        // Refreshes only when the proposals window answers true; otherwise the display stays as it
        // was.
        if (Dialogues().AfficherPropositions(FConfig.Get(), propositions)) Afficher();
    } else if (AMessageSiAucune) {
        Dialogues().Information(LoadResString(SAucuneMeilleureConfiguration));
    }
}

// This slot and those below give the buttons the signature OnClick expects and drop the sender.
// The work stays in the public handlers, which can be called without a click.
void TFicheConfigClientsHttp::SurBoutonProxyHttp(QObject*)
{
    btnProxyVelloriaClick(false);
}

void TFicheConfigClientsHttp::SurBoutonProxyHttps(QObject*)
{
    btnProxyVelloriaClick(true);
}

void TFicheConfigClientsHttp::SurBoutonExceptions(QObject*)
{
    btnTabExceptionsProxiesVelloriaClick();
}

void TFicheConfigClientsHttp::SurBoutonUrl(QObject*)
{
    btnUrlConfigProxiesClick();
}

void TFicheConfigClientsHttp::SurCaseTLS(QObject*)
{
    cbAnciennesVersionsTLSClick();
}

void TFicheConfigClientsHttp::SurBoutonCopier(QObject*)
{
    btnCopierConfigVelloriaVersConfigSystemeClick();
}

void TFicheConfigClientsHttp::SurBoutonTester(QObject*)
{
    // The keys are read at the time of the click and passed on as a parameter, so btnTesterClick
    // itself does not depend on the keyboard. An empty entry counts as no key held.
    btnTesterClick(Dialogues().Modificateurs ? Dialogues().Modificateurs() : Qt::KeyboardModifiers{});
}

// ---------------------------------------------------------------- events

bool TFicheConfigClientsHttp::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    // The system's fields are filtered too but have no chooser, so their double-clicks go on to
    // the inherited handling.
    if (AEvenement->type() == QEvent::MouseButtonDblClick) {
        // a double-click opens the field's chooser, only in its mode
        if (AObjet == edProxyHttpVelloria) btnProxyVelloriaClick(false);
        else if (AObjet == edProxyHttpsVelloria) btnProxyVelloriaClick(true);
        else if (AObjet == edTabExceptionsProxiesVelloria) btnTabExceptionsProxiesVelloriaClick();
        else if (AObjet == edUrlConfigProxies) btnUrlConfigProxiesClick();
        else return inherited::eventFilter(AObjet, AEvenement);
        // The double-click is consumed even when the mode guard refused to open anything, so the
        // field does not act on it as well.
        return true;
    }
    return inherited::eventFilter(AObjet, AEvenement);
}

void TFicheConfigClientsHttp::showEvent(QShowEvent* AEvent)
{
    inherited::showEvent(AEvent);
    if (FChercherMeilleureConfig && !FRechercheDemandee) {
        // Set before posting, so hiding and showing the window again does not start a second
        // search.
        FRechercheDemandee = true;
        // Posted rather than run here, so the search waits until the show event has been handled.
        // Qt takes ownership of the event, which must therefore come from new.
        QCoreApplication::postEvent(this, new TEvenementRecherche());
    }
}

bool TFicheConfigClientsHttp::event(QEvent* AEvent)
{
    if (AEvent->type() == QEvent::Type(QEvent::User + 100)) {
        // what the opening left pending runs first
        const QPointer<TFicheConfigClientsHttp> moi(this);
        // Handling these events may close the window or destroy it. The pointer is therefore
        // tested before isVisible, which is a call on this very object, and a window closed in the
        // meantime starts no search.
        QCoreApplication::processEvents();
        if (moi && isVisible()) ChercherMeilleureConfig(false);
        return true;
    }
    return inherited::event(AEvent);
}
