/*
 * Shows the password rules of a user base and sends each change to its service at once, so closing
 * the dialog confirms nothing. AfficherReglesSecuriteMotsDePasse opens the dialog, which builds
 * the frame when first shown and sizes itself to it. The frame reads the policy into FPolitique
 * and fills its controls from that copy; a handler sends a value only when it differs from the
 * copy, and updates the copy once the call has succeeded. After a refusal the policy is read and
 * shown again. FChargement keeps the handlers quiet while code fills the controls.
 */
#include "console/users/FicheParametresSecuriteMotDePasse.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "CommunProduits/Affichage/drawing/VWPngImage.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/editions/VWSpinEdit.h"
#include "CommunProduits/Affichage/graphiques/OrnaFontImage.h"
#include "CommunProduits/Affichage/libelles/LabelLienPolitiqueMdP.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"
#include "application/identite/InformationApplication.h"
#include "baseutilisateurs/BaseXiUTI.h"
#include "baseutilisateurs/GestionBaseUtilisateurs.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "sessions/sessions/DroitsSession.h"
#include "sessions/sessions/SessionUtilisateur.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <memory>

VW_RESOURCESTRING(SRmpTitre, "Règles de sécurité des mots de passe");
VW_RESOURCESTRING(SRmpFermer, "Fermer");
VW_RESOURCESTRING(SRmpTitreTop,
                  "Régles appliquées à tous les utilisateurs du réseau quel que soit leur statut (administrateurs, enseignants, étudiants...)");
VW_RESOURCESTRING(SRmpTaille, "Taille minimum des mots de passe :");
VW_RESOURCESTRING(SRmpCaracteres, "caractères");
VW_RESOURCESTRING(SRmpNumerique, "Inclure au moins un caractère numérique");
VW_RESOURCESTRING(SRmpLettre, "Inclure au moins une lettre");
VW_RESOURCESTRING(SRmpSpecial, "Inclure au moins un caractère spécial (ni lettre, ni chiffre)");
VW_RESOURCESTRING(SRmpMelange, "Mélanger des minuscules et des majuscules");
VW_RESOURCESTRING(SRmpPolitique, "Politique expiration mot de passe :");
VW_RESOURCESTRING(SRmpDureeMax, "Durée de vie maximale des mots de passe :");
VW_RESOURCESTRING(SRmpJours, "jours");
VW_RESOURCESTRING(SRmpAucune, "Aucune");
VW_RESOURCESTRING(SRmpNotifier, "Notifier seulement à expiration");
VW_RESOURCESTRING(SRmpForcer, "Forcer changement à expiration");
VW_RESOURCESTRING(SRmpConseil,
                  "Les recommandations en terme de sécurité indiquent qu'il est préférable d'imposer aux utilisateurs au moins 3 critères de "
                  "complexité et au moins %d caractères pour leur mot de passe.");
VW_RESOURCESTRING(SRmpConseilFrance,
                  "Les dernières recommandations de la CNIL indiquent qu'il est préférable d'imposer aux utilisateurs au moins 3 critères de "
                  "complexité et au moins %d caractères pour leur mot de passe.");
VW_RESOURCESTRING(SRmpSansBase, "La base des utilisateurs n'est pas disponible : les règles des mots de passe ne peuvent pas être lues.");
VW_RESOURCESTRING(SRmpRefus, "%s : la règle enregistrée est affichée de nouveau.");

namespace {

using OGM = TypeOptionGenerationMotDePasse;
using PCM = TypePolitiqueChangementMotDePassePerime;

// Used both in the advice text and in the test of ActualiserConseil, so the number shown is the
// number applied.
constexpr int32_t TailleConseilleeRmp = 10;
constexpr int32_t GlypheConseilRmp = C_icon_bouclier_rgpd;   // 59936

TVWLabel* LibelleRmp(QWidget* AParent, const char* ANom, const TResourceString& ATexte)
{
    auto* l = new TVWLabel(AParent);
    l->setObjectName(QString::fromLatin1(ANom));
    l->SetAutoSize(true);
    l->SetLayout(TVerticalAlignment::taVerticalCenter);
    l->SetCaption(LoadResString(ATexte));
    return l;
}

TVWCheckBox* CaseRmp(QWidget* AParent, const char* ANom, const TResourceString& ATexte)
{
    auto* c = new TVWCheckBox(AParent);
    c->setObjectName(QString::fromLatin1(ANom));
    c->SetCaption(LoadResString(ATexte));
    return c;
}

QHBoxLayout* LigneRmp(QWidget* APanel)
{
    auto* l = new QHBoxLayout(APanel);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    return l;
}

} // namespace

// Falls back on the class defaults when there is no base or it has no password settings, so the
// frame has values to show in either case. Politique is not assigned on that path and keeps its
// initial value.
TypePolitiqueMotsDePasse TypePolitiqueMotsDePasse::Lire(TBaseXiUTI* ABase)
{
    TypePolitiqueMotsDePasse p;
    TParametresSaisieMotsDePasse* s = ABase ? ABase->ParametresSaisieMotsDePasse() : nullptr;
    if (!s) {
        p.TailleMin = TParametresSaisieMotsDePasse::TailleMinParDefaut;
        p.Options = TParametresSaisieMotsDePasse::OptionsParDefaut;
        p.DureeMaximum = TParametresSaisieMotsDePasse::DureeMaximumParDefaut;
        return p;
    }
    p.TailleMin = s->GetTailleMinMotDePasse();
    p.Options = s->GetOptionsGenerationMotDePasse();
    p.DureeMaximum = s->GetDureeMaximumMotDePasse();
    p.Politique = s->GetPolitiqueChangementMotDePassePerime();
    return p;
}

// Prefers the session manager it is given and otherwise asks the base's session provider for one.
// A null base, a missing manager or accessor and a standard exception all give an empty reference,
// so callers have a single case to test, and both rights checks below then answer false.
RefPtr<ISessionUtilisateur> SessionDeLaBase(TBaseXiUTI* ABase, IGestionSessionsUtilisateurs* ASessions)
{
    if (!ABase) return {};
    try {
        RefPtr<IGestionSessionsUtilisateurs> sessions(ASessions);
        if (!sessions) sessions = Interroger<IGestionSessionsUtilisateurs>(ABase->FournisseurSession());
        if (sessions)
            if (const auto accesseur = sessions->GetAccesseurSessionCourante()) return accesseur->GetSessionCourante();
    } catch (const std::exception&) {
    }
    return {};
}

bool EstAdminBasePotentielDeLaBase(TBaseXiUTI* ABase, IGestionSessionsUtilisateurs* ASessions)
{
    const RefPtr<ISessionUtilisateur> session = SessionDeLaBase(ABase, ASessions);
    // The session's user must be a TQuiUTI: no session, no user or a user of another type all make
    // the cast null, and the answer is false.
    auto* qui = dynamic_cast<TQuiUTI*>(session ? session->GetQui() : nullptr);
    return qui && qui->EstAdminBasePotentiel();
}

bool EstSuperAdministrateurDeLaBase(TBaseXiUTI* ABase, IGestionSessionsUtilisateurs* ASessions)
{
    const RefPtr<ISessionUtilisateur> session = SessionDeLaBase(ABase, ASessions);
    if (!session) return false;
    // This right is read from an extension of the session, not from its user. A session without
    // the extension is not a super-administrator's.
    const RefPtr<IDroitGestionSecuriteUTI> droit = ExtensionSession<IDroitGestionSecuriteUTI>(session.Get());
    return droit && droit->EstSuperAdministrateur();
}

// ---------------------------------------------------------------- the frame

TFrameParametreMotDePasse::TFrameParametreMotDePasse(QWidget* AOwner) : inherited(AOwner)
{
    // The constructor only lays out the controls; the values come with Initialiser, once there is
    // a source to read.
    setObjectName(QStringLiteral("TFrameParametreMotDePasse"));
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(10, 10, 10, 10);
    colonne->setSpacing(8);

    PanelComplexite = new QWidget(Contenu());
    PanelComplexite->setObjectName(QStringLiteral("PanelComplexite"));
    auto* complexite = new QVBoxLayout(PanelComplexite);
    complexite->setContentsMargins(0, 0, 0, 0);
    complexite->setSpacing(6);
    PanelNbCaracteres = new QWidget(PanelComplexite);
    PanelNbCaracteres->setObjectName(QStringLiteral("PanelNbCaracteres"));
    auto* nb = LigneRmp(PanelNbCaracteres);
    LabelTailleMdp = LibelleRmp(PanelNbCaracteres, "LabelTailleMdp", SRmpTaille);
    CBNbCaracteres = new TVWComboBox(PanelNbCaracteres);
    CBNbCaracteres->setObjectName(QStringLiteral("CBNbCaracteres"));
    CBNbCaracteres->setFixedWidth(60);
    LabelCaracteres = LibelleRmp(PanelNbCaracteres, "LabelCaracteres", SRmpCaracteres);
    nb->addWidget(LabelTailleMdp);
    nb->addWidget(CBNbCaracteres);
    nb->addWidget(LabelCaracteres);
    nb->addStretch(1);
    CBOptionCaractereNumerique = CaseRmp(PanelComplexite, "CBOptionCaractereNumerique", SRmpNumerique);
    CBOptionCaractereLettre = CaseRmp(PanelComplexite, "CBOptionCaractereLettre", SRmpLettre);
    CBOptionCaractereSpecial = CaseRmp(PanelComplexite, "CBOptionCaractereSpecial", SRmpSpecial);
    CBOptionMelangerMinusculeMajuscule = CaseRmp(PanelComplexite, "CBOptionMelangerMinusculeMajuscule", SRmpMelange);
    PanelPolitiqueExpirationMotDePasse = new QWidget(PanelComplexite);
    PanelPolitiqueExpirationMotDePasse->setObjectName(QStringLiteral("PanelPolitiqueExpirationMotDePasse"));
    auto* politique = LigneRmp(PanelPolitiqueExpirationMotDePasse);
    LabelPolitiqueMotDePasse = LibelleRmp(PanelPolitiqueExpirationMotDePasse, "LabelPolitiqueMotDePasse", SRmpPolitique);
    CBPolitiqueExpirationMdp = new TVWComboBox(PanelPolitiqueExpirationMotDePasse);
    CBPolitiqueExpirationMdp->setObjectName(QStringLiteral("CBPolitiqueExpirationMdp"));
    // The item order must match the ordinals of TypePolitiqueChangementMotDePassePerime, because
    // the combo index is cast to that type and back. Index 0, no policy, is also the one that
    // disables the duration field.
    for (const TResourceString* t : {&SRmpAucune, &SRmpNotifier, &SRmpForcer}) CBPolitiqueExpirationMdp->addItem(LoadResString(*t));
    CBPolitiqueExpirationMdp->setFixedWidth(CBPolitiqueExpirationMdp->GetLargeurIdeale() + 24);
    politique->addWidget(LabelPolitiqueMotDePasse);
    politique->addWidget(CBPolitiqueExpirationMdp);
    politique->addStretch(1);
    PanelDureeVieMaximaleMdp = new QWidget(PanelComplexite);
    PanelDureeVieMaximaleMdp->setObjectName(QStringLiteral("PanelDureeVieMaximaleMdp"));
    auto* duree = LigneRmp(PanelDureeVieMaximaleMdp);
    LabelDureeMaxMdp = LibelleRmp(PanelDureeVieMaximaleMdp, "LabelDureeMaxMdp", SRmpDureeMax);
    SpinDureeMaxMdp = new TVWSpinEdit(PanelDureeVieMaximaleMdp);
    SpinDureeMaxMdp->setObjectName(QStringLiteral("SpinDureeMaxMdp"));
    SpinDureeMaxMdp->SetValueType(TypeValueType::vtInteger);
    SpinDureeMaxMdp->SetIncrement(1);
    SpinDureeMaxMdp->setFixedWidth(70);
    LabelJours = LibelleRmp(PanelDureeVieMaximaleMdp, "LabelJours", SRmpJours);
    duree->addWidget(LabelDureeMaxMdp);
    duree->addWidget(SpinDureeMaxMdp);
    duree->addWidget(LabelJours);
    duree->addStretch(1);
    // the order of the screen: length, digit, mixed case, letter, special, expiry, age
    for (QWidget* w : {static_cast<QWidget*>(PanelNbCaracteres), static_cast<QWidget*>(CBOptionCaractereNumerique),
                       static_cast<QWidget*>(CBOptionMelangerMinusculeMajuscule), static_cast<QWidget*>(CBOptionCaractereLettre),
                       static_cast<QWidget*>(CBOptionCaractereSpecial), PanelPolitiqueExpirationMotDePasse, PanelDureeVieMaximaleMdp})
        complexite->addWidget(w);
    // Set by hand because the boxes were created in another order: letter and special come before
    // mixed case there. Initialiser extends the chain from the duration field to the link.
    QWidget::setTabOrder(CBNbCaracteres, CBOptionCaractereNumerique);
    QWidget::setTabOrder(CBOptionCaractereNumerique, CBOptionMelangerMinusculeMajuscule);
    QWidget::setTabOrder(CBOptionMelangerMinusculeMajuscule, CBOptionCaractereLettre);
    QWidget::setTabOrder(CBOptionCaractereLettre, CBOptionCaractereSpecial);
    QWidget::setTabOrder(CBOptionCaractereSpecial, CBPolitiqueExpirationMdp);
    QWidget::setTabOrder(CBPolitiqueExpirationMdp, SpinDureeMaxMdp);
    colonne->addWidget(PanelComplexite);

    PanelConseil = new QWidget(Contenu());
    PanelConseil->setObjectName(QStringLiteral("PanelConseil"));
    auto* conseil = new QVBoxLayout(PanelConseil);
    conseil->setContentsMargins(0, 0, 0, 0);
    PanelLienImage = new QWidget(PanelConseil);
    PanelLienImage->setObjectName(QStringLiteral("PanelLienImage"));
    // The layout attaches itself to the panel, so the returned pointer is not kept; Initialiser
    // finds it again through the panel's layout().
    LigneRmp(PanelLienImage);
    VWHTMLViewerConseil = new TVWHTMLViewer(PanelConseil);
    VWHTMLViewerConseil->setObjectName(QStringLiteral("VWHTMLViewerConseil"));
    VWHTMLViewerConseil->SetEditable(false);
    VWHTMLViewerConseil->setMinimumWidth(360);
    conseil->addWidget(PanelLienImage);
    conseil->addWidget(VWHTMLViewerConseil);
    colonne->addWidget(PanelConseil);
    colonne->addStretch(1);

    // The handlers are attached last, so that adding the policy items above cannot reach them.
    CBNbCaracteres->OnChange = TNotifyEventCombo::De<&TFrameParametreMotDePasse::CBNbCaracteresChange>(this);
    CBOptionCaractereNumerique->OnClick = TNotifyEvent::De<&TFrameParametreMotDePasse::CBOptionCaractereNumeriqueClick>(this);
    CBOptionCaractereLettre->OnClick = TNotifyEvent::De<&TFrameParametreMotDePasse::CBOptionCaractereLettreClick>(this);
    CBOptionCaractereSpecial->OnClick = TNotifyEvent::De<&TFrameParametreMotDePasse::CBOptionCaractereSpecialClick>(this);
    CBOptionMelangerMinusculeMajuscule->OnClick =
        TNotifyEvent::De<&TFrameParametreMotDePasse::CBOptionMelangerMinusculeMajusculeClick>(this);
    CBPolitiqueExpirationMdp->OnChange = TNotifyEventCombo::De<&TFrameParametreMotDePasse::CBPolitiqueExpirationMdpChange>(this);
    SpinDureeMaxMdp->OnChange = TNotifyEvent::De<&TFrameParametreMotDePasse::SpinDureeMaxMdpChange>(this);
}

// Asked of the source at each use rather than stored, so the result can change between two calls
// and may be null each time.
TBaseXiUTI* TFrameParametreMotDePasse::Base() const
{
    return FSource ? FSource->GetBaseXi() : nullptr;
}

// FSource, FEditable, FSuper and FService must be set before AfficherPolitique, which reads the
// policy through the source and enables the controls from the three flags. The size list must be
// filled before it too, since the current size is selected by its position there. Every call adds
// a link and an image to the advice panel, so one call per frame is expected.
void TFrameParametreMotDePasse::Initialiser(QWidget* AParent, IGestionBaseUtilisateurs* ASource, const QList<int32_t>& ATaillesPossibles,
                                            bool AEditable, IInformationApplication* AInformation,
                                            IGestionSessionsUtilisateurs* ASessions)
{
    // 2.1
    if (AParent) {
        setParent(AParent);
        // A QWidget holds one layout only, so a layout already on the parent is reused.
        if (!AParent->layout()) {
            auto* l = new QVBoxLayout(AParent);
            l->setContentsMargins(0, 0, 0, 0);
        }
        AParent->layout()->addWidget(this);
    }
    TaillesPossibles = ATaillesPossibles;
    FSource = ASource;
    FEditable = AEditable;
    TBaseXiUTI* base = Base();
    // 2.2
    FSuper = EstSuperAdministrateurDeLaBase(base, ASessions);
    RefPtr<IInterface> service;
    // Only the presence of the service is kept, as a flag that enables the content. The reference
    // obtained here is dropped, and Envoyer asks for the service again at each change.
    FService = base && base->TryGetServiceInvocable(IServiceParametresSaisieMotsDePasse::IID, service);
    // 2.3
    FChargement = true;
    // Emptying and refilling the list can move its current index, which would otherwise run
    // CBNbCaracteresChange.
    CBNbCaracteres->clear();
    for (int32_t t : TaillesPossibles) CBNbCaracteres->addItem(Format(QStringLiteral("%d"), t));
    FChargement = false;
    AfficherPolitique();
    // 2.5
    QHBoxLayout* lien = static_cast<QHBoxLayout*>(PanelLienImage->layout());
    LienPolitique = new TLabelLienPolitiqueMdP(PanelLienImage, AInformation);
    LienPolitique->setObjectName(QStringLiteral("LienPolitique"));
    lien->addWidget(LienPolitique, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // Without application information the page behaves as in France and shows the Cnil image with
    // its wording. Other countries get a red glyph and the general text.
    const bool france = !AInformation || AInformation->GetPaysDistribution() == TypePaysDistribution::FRANCE;
    QString texte;
    if (!france) {
        ImageGlyphe = new TVWOrnaFontImage(PanelLienImage);
        ImageGlyphe->setObjectName(QStringLiteral("ImageGlyphe"));
        ImageGlyphe->setFixedSize(24, 24);
        ImageGlyphe->SetGlyphe(TypeCodeChar(GlypheConseilRmp), clRed);
        lien->addWidget(ImageGlyphe, 0, Qt::AlignVCenter);
        texte = Format(LoadResString(SRmpConseil), TailleConseilleeRmp);
    } else {
        auto* image = new QLabel(PanelLienImage);
        image->setObjectName(QStringLiteral("ImageCnil"));
        image->setAttribute(Qt::WA_TranslucentBackground);
        image->setPixmap(QPixmap(CheminRessourcePng(QStringLiteral("Cnil"))));
        lien->addWidget(image, 1, Qt::AlignHCenter | Qt::AlignVCenter);
        ImageCnil = image;
        texte = Format(LoadResString(SRmpConseilFrance), TailleConseilleeRmp);
    }
    lien->addStretch(1);
    VWHTMLViewerConseil->SetHTML(Format(QStringLiteral("<div style=\"color:red\">%s</div>"), texte));
    // laid out as wide as the settings above it, so that the frame knows its height before it shows
    const int32_t largeur = std::max(PanelComplexite->sizeHint().width(), VWHTMLViewerConseil->minimumWidth());
    // largeur is at least 360, the viewer's minimum width: a settings panel that asks for 300
    // gives 360, one that asks for 420 gives 420. The height is then computed for that same width,
    // because the text wraps to it.
    VWHTMLViewerConseil->SetTailleAuto(0, 0);
    VWHTMLViewerConseil->setFixedSize(largeur, VWHTMLViewerConseil->CalculerTaille(largeur).Height() + 4);
    // 2.6
    QWidget::setTabOrder(SpinDureeMaxMdp, LienPolitique);
    Contenu()->adjustSize();
    ActualiserConseil(FPolitique.Options);
}

// Replaces FPolitique with what the base holds and copies it to the controls. It serves the first
// display and also the return to the stored values after a refused change.
void TFrameParametreMotDePasse::AfficherPolitique()
{
    FPolitique = TypePolitiqueMotsDePasse::Lire(Base());
    FChargement = true;
    // A stored size that is not offered gives -1, hence no selection: with sizes 8, 10 and 12 and
    // a stored 9, the list shows nothing, TailleSelectionnee returns 0 and the advice stays
    // visible.
    const int32_t i = int32_t(TaillesPossibles.indexOf(FPolitique.TailleMin));
    CBNbCaracteres->setCurrentIndex(i);
    CBOptionCaractereNumerique->SetEtatSansClick(FPolitique.Options.Contient(OGM::OGMDP_AvecAuMoinsUnChiffre));
    CBOptionCaractereLettre->SetEtatSansClick(FPolitique.Options.Contient(OGM::OGMDP_AvecAuMoinsUneLettre));
    CBOptionCaractereSpecial->SetEtatSansClick(FPolitique.Options.Contient(OGM::OGMDP_AvecAuMoinsUnCaractereSpecial));
    CBOptionMelangerMinusculeMajuscule->SetEtatSansClick(FPolitique.Options.Contient(OGM::OGMDP_AvecMelangeMinusculeMajuscule));
    CBPolitiqueExpirationMdp->setCurrentIndex(int(Ordinal(FPolitique.Politique)));
    SpinDureeMaxMdp->SetValueSansEvenement(FPolitique.DureeMaximum);
    FChargement = false;
    ActiverControles();
    ActualiserConseil(FPolitique.Options);
}

// Works on three levels. The whole content, link included, needs FEditable and the service; the
// rules also need FSuper; the duration also needs an expiry policy, so index 0 greys it. Qt keeps
// the children of a disabled parent disabled, so enabling a box here does not override the first
// level.
void TFrameParametreMotDePasse::ActiverControles()
{
    // 2.4
    Contenu()->setEnabled(FEditable && FService);
    const bool reglage = FEditable && FSuper;
    for (QWidget* w : {static_cast<QWidget*>(CBNbCaracteres), static_cast<QWidget*>(CBOptionCaractereNumerique),
                       static_cast<QWidget*>(CBOptionCaractereLettre), static_cast<QWidget*>(CBOptionCaractereSpecial),
                       static_cast<QWidget*>(CBOptionMelangerMinusculeMajuscule), static_cast<QWidget*>(CBPolitiqueExpirationMdp)})
        w->setEnabled(reglage);
    SpinDureeMaxMdp->setEnabled(reglage && CBPolitiqueExpirationMdp->currentIndex() > 0);
}

// Returns 0 when nothing is selected. The change handler then sends nothing, and the advice counts
// the size as too short.
int32_t TFrameParametreMotDePasse::TailleSelectionnee() const
{
    const int i = CBNbCaracteres->currentIndex();
    return i >= 0 && i < TaillesPossibles.size() ? TaillesPossibles[i] : 0;
}

// The advice goes away only when both conditions hold. Size 12 with 3 options hides it; size 12
// with 2 options, or size 8 with 4, keeps it. The size is read from the list and not from
// FPolitique, so the list must be up to date before the call.
void TFrameParametreMotDePasse::ActualiserConseil(const TypeOptionsGenerationMotDePasse& AOptions)
{
    PanelConseil->setVisible(!(TailleSelectionnee() >= TailleConseilleeRmp && AOptions.Nombre() >= 3));
}

QSize TFrameParametreMotDePasse::TailleContenu() const
{
    // the panels filled by Initialiser have not told their parents yet: measured afresh
    for (QWidget* w : Contenu()->findChildren<QWidget*>()) w->updateGeometry();
    // A layout caches its size hint, so each level is invalidated before the outer one is asked
    // for its size.
    for (QLayout* l : Contenu()->findChildren<QLayout*>()) l->invalidate();
    return Contenu()->layout()->sizeHint();
}

template <typename F>
bool TFrameParametreMotDePasse::Envoyer(F&& AAppel)
{
    // Runs one service call and tells the caller whether it went through; callers change
    // FPolitique only on true. The text of a refusal stays in FDernierRefus until the next
    // attempt. Only Exception and its derived types are handled here, others go on to the caller.
    FDernierRefus.clear();
    TBaseXiUTI* base = Base();
    try {
        // A missing base is turned into an exception so that it takes the same path as a refusal
        // by the service: message, reload, false.
        if (!base) throw Exception(LoadResString(SRmpTitre));
        AAppel(*base->Service<IServiceParametresSaisieMotsDePasse>());
        return true;
    } catch (const Exception& E) {
        // the box or list would otherwise keep the value the server refused
        FDernierRefus = E.Message();
        MessageInformation(Format(LoadResString(SRmpRefus), E.Message()), LoadResString(SRmpTitre));
        // FChargement is raised during this reload, so putting the old values back does not send
        // them.
        AfficherPolitique();
        return false;
    }
}

void TFrameParametreMotDePasse::CBNbCaracteresChange(QObject*)
{
    if (FChargement) return;
    const int32_t taille = TailleSelectionnee();
    if (taille <= 0) return;
    // The order of the two conditions matters: an unchanged size must not reach the service. With
    // 8 stored, choosing 10 sends 10 and then records it, while choosing 8 again sends nothing.
    // After a refusal FPolitique has been read again, and the advice below works on those values.
    if (taille != FPolitique.TailleMin &&
        Envoyer([taille](IServiceParametresSaisieMotsDePasse& S) { S.ModifierTailleMinMotDePasse(taille); }))
        FPolitique.TailleMin = taille;
    ActualiserConseil(FPolitique.Options);
}

// Sends the complete set of options, not just the one that changed. The advice needs no update on
// failure, because Envoyer has then already redisplayed the whole policy.
void TFrameParametreMotDePasse::EnvoyerOptions(const TypeOptionsGenerationMotDePasse& AOptions)
{
    if (AOptions == FPolitique.Options) return;
    if (Envoyer([&](IServiceParametresSaisieMotsDePasse& S) { S.ModifierOptionsGenerationMotDePasse(AOptions); })) {
        FPolitique.Options = AOptions;
        ActualiserConseil(AOptions);
    }
}

// For the options that do not affect another one, digit and special character. It starts from the
// recorded set, so the other options go back to the service as they were. Letter and mixed case
// depend on each other and have their own handlers.
void TFrameParametreMotDePasse::ModifierOption(TVWCheckBox* ACase, TypeOptionGenerationMotDePasse AOption)
{
    TypeOptionsGenerationMotDePasse options = FPolitique.Options;
    if (ACase->Checked()) options.Inclure(AOption);
    else options.Exclure(AOption);
    EnvoyerOptions(options);
}

void TFrameParametreMotDePasse::CBOptionCaractereNumeriqueClick(QObject*)
{
    if (!FChargement) ModifierOption(CBOptionCaractereNumerique, OGM::OGMDP_AvecAuMoinsUnChiffre);
}

void TFrameParametreMotDePasse::CBOptionCaractereSpecialClick(QObject*)
{
    if (!FChargement) ModifierOption(CBOptionCaractereSpecial, OGM::OGMDP_AvecAuMoinsUnCaractereSpecial);
}

// Keeps the rule that mixed case implies a letter. Clearing the letter box takes both options out
// in a single send: digit, letter and mixed case become digit alone. If the service refuses, the
// redisplay ticks both boxes again.
void TFrameParametreMotDePasse::CBOptionCaractereLettreClick(QObject*)
{
    if (FChargement) return;
    TypeOptionsGenerationMotDePasse options = FPolitique.Options;
    if (CBOptionCaractereLettre->Checked()) {
        options.Inclure(OGM::OGMDP_AvecAuMoinsUneLettre);
    } else {
        // mixing cases needs letters
        options.Exclure(OGM::OGMDP_AvecAuMoinsUneLettre);
        options.Exclure(OGM::OGMDP_AvecMelangeMinusculeMajuscule);
        // Changed without a click event, so that this second box does not run its own handler and
        // send another change.
        CBOptionMelangerMinusculeMajuscule->SetEtatSansClick(false);
    }
    EnvoyerOptions(options);
}

// The other half of the rule: ticking mixed case also brings in the letter option, so digit alone
// becomes three options at once, enough for the advice if the size is 10 or more. Clearing mixed
// case leaves the letter option in place.
void TFrameParametreMotDePasse::CBOptionMelangerMinusculeMajusculeClick(QObject*)
{
    if (FChargement) return;
    TypeOptionsGenerationMotDePasse options = FPolitique.Options;
    if (CBOptionMelangerMinusculeMajuscule->Checked()) {
        options.Inclure(OGM::OGMDP_AvecMelangeMinusculeMajuscule);
        options.Inclure(OGM::OGMDP_AvecAuMoinsUneLettre);
        CBOptionCaractereLettre->SetEtatSansClick(true);
    } else {
        options.Exclure(OGM::OGMDP_AvecMelangeMinusculeMajuscule);
    }
    EnvoyerOptions(options);
}

void TFrameParametreMotDePasse::SpinDureeMaxMdpChange(QObject*)
{
    if (FChargement) return;
    const int32_t jours = int32_t(SpinDureeMaxMdp->GetValue());
    // Capturing by reference is fine here because Envoyer runs the lambda before it returns. With
    // 90 days recorded, a change to 120 sends 120, and FPolitique takes it only if the call
    // succeeds.
    if (jours != FPolitique.DureeMaximum &&
        Envoyer([&](IServiceParametresSaisieMotsDePasse& S) { S.ModifierDureeMaximumMotDePasse(jours); }))
        FPolitique.DureeMaximum = jours;
}

void TFrameParametreMotDePasse::CBPolitiqueExpirationMdpChange(QObject*)
{
    if (FChargement) return;
    const int i = CBPolitiqueExpirationMdp->currentIndex();
    // Both ends are checked before the cast: -1 means no selection, and an index above the last
    // value of the enumeration would give a policy that does not exist.
    if (i < 0 || i > int(TraitsEnum<PCM>::Max)) return;
    const PCM politique = PCM(i);
    if (politique != FPolitique.Politique &&
        Envoyer([&](IServiceParametresSaisieMotsDePasse& S) { S.SetPolitiqueChangementMotDePassePerime(politique); }))
        FPolitique.Politique = politique;
    // Done whether or not the change was accepted, since the duration field follows the list:
    // index 0 disables it, 1 or 2 can enable it. After a refusal the list already shows the stored
    // policy again, so the field agrees with it.
    ActiverControles();
}

// ---------------------------------------------------------------- the dialog

TFicheParametresSecuriteMotDePasse::TFicheParametresSecuriteMotDePasse(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    setObjectName(QStringLiteral("TFicheParametresSecuriteMotDePasse"));
    SetBorderWidth(1);
    SetPosition(TPosition::poMainFormCenter);
    SetMaximiser(false);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    LBTitreTop = new TVWLabel(Contenu());
    LBTitreTop->setObjectName(QStringLiteral("LBTitreTop"));
    LBTitreTop->SetWordWrap(true);
    LBTitreTop->setContentsMargins(10, 8, 10, 0);
    colonne->addWidget(LBTitreTop);
    PanelParametres = new QWidget(Contenu());
    PanelParametres->setObjectName(QStringLiteral("PanelParametres"));
    colonne->addWidget(PanelParametres, 1);
    PanelBtn = new QWidget(Contenu());
    PanelBtn->setObjectName(QStringLiteral("PanelBtn"));
    auto* boutons = new QHBoxLayout(PanelBtn);
    boutons->setContentsMargins(10, 6, 10, 8);
    boutons->addStretch(1);
    BtnFermer = new TVWButton(PanelBtn);
    BtnFermer->setObjectName(QStringLiteral("BtnFermer"));
    BtnFermer->setFixedSize(75, 22);
    // The button just ends the dialog, and as the default button it also answers the Enter key. No
    // value is collected at that point.
    BtnFermer->ModalResult = mrOk;
    BtnFermer->setDefault(true);
    boutons->addWidget(BtnFermer);
    colonne->addWidget(PanelBtn);
}

// Only keeps the references. It must come before the dialog is shown, because the frame is built
// from them at the first show and is not built again.
void TFicheParametresSecuriteMotDePasse::Initialiser(IGestionBaseUtilisateurs* ASource, IInformationApplication* AInformation,
                                                     IGestionSessionsUtilisateurs* ASessions)
{
    FSource = ASource;
    FInformation = AInformation;
    FSessions = ASessions;
}

// Qt sends a show event each time the window appears, so FMontree limits the set-up to the first
// one.
void TFicheParametresSecuriteMotDePasse::showEvent(QShowEvent* AEvent)
{
    inherited::showEvent(AEvent);
    if (!FMontree) FormShow();
}

void TFicheParametresSecuriteMotDePasse::FormShow()
{
    // Set before anything else, so that a show event raised during the set-up does not start it
    // again.
    FMontree = true;
    setWindowTitle(LoadResString(SRmpTitre));
    BtnFermer->SetCaption(LoadResString(SRmpFermer));
    LBTitreTop->SetCaption(LoadResString(SRmpTitreTop));
    // Another direct call renews the texts above and stops here, keeping the existing frame and
    // the window size.
    if (Frame) return;
    TBaseXiUTI* base = FSource ? FSource->GetBaseXi() : nullptr;
    Frame = new TFrameParametreMotDePasse(PanelParametres);
    // The two rights are separate: being a potential base administrator makes the frame editable,
    // while the frame checks for a super-administrator itself. A user with the first right only
    // gets an active page, provided the service is there, in which the rules stay greyed.
    Frame->Initialiser(PanelParametres, FSource.Get(), TUtilitaireMotDePasse::TaillesPossiblesMinMotDePasse(),
                       EstAdminBasePotentielDeLaBase(base, FSessions.Get()), FInformation.Get(), FSessions.Get());
    // the client takes the frame's content, the title above it and the button panel below
    const QSize contenu = Frame->TailleContenu();
    // The border counts on both sides: content of 400 by 300 with a frame width of 1 needs 402 by
    // 302.
    Frame->setMinimumSize(contenu + QSize(2 * Frame->frameWidth(), 2 * Frame->frameWidth()));
    // The title wraps, so its width has to be fixed before its height can be computed.
    LBTitreTop->setFixedWidth(Frame->minimumWidth());
    const int32_t titre = LBTitreTop->heightForWidth(Frame->minimumWidth()) + LBTitreTop->contentsMargins().top();
    LBTitreTop->setFixedHeight(titre);
    // Adds what surrounds the content area. A visible window is measured, and a negative
    // difference counts as 0; a window not yet visible is estimated from its border, 2 pixels in
    // each direction for the border width of 1 set in the constructor.
    const int32_t decorL = isVisible() ? std::max(0, width() - Contenu()->width()) : 2 * BorderWidth();
    const int32_t decorH = isVisible() ? std::max(0, height() - Contenu()->height()) : 2 * BorderWidth();
    resize(Frame->minimumWidth() + decorL, titre + Frame->minimumHeight() + PanelBtn->sizeHint().height() + decorH);
}

void AfficherReglesSecuriteMotsDePasse(IGestionBaseUtilisateurs* ASource, IInformationApplication* AInformation,
                                       IGestionSessionsUtilisateurs* ASessions)
{
    // Tested before the dialog is created: without a base, Lire would fill the frame with default
    // values that look like stored rules.
    if (!ASource || !ASource->GetBaseXi()) {
        MessageInformation(LoadResString(SRmpSansBase), LoadResString(SRmpTitre));
        return;
    }
    // The dialog is created without an owner, so the unique_ptr deletes it once exec returns, or
    // if an exception is thrown before that.
    std::unique_ptr<TFicheParametresSecuriteMotDePasse> fiche(CreerFiche<TFicheParametresSecuriteMotDePasse>(nullptr));
    fiche->Initialiser(ASource, AInformation, ASessions);
    fiche->exec();
}
