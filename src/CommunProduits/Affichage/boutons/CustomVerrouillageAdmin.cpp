/*
 * Keeps an application's lock state in step with an idle timer, a padlock button and a set of
 * subscribers. A lock change goes to the subclass through AppliquerVerrouillage, then starts or
 * stops the activity controller, then reaches the subscribers. When the user has been idle for the
 * set delay, the controller queues a deferred job, which ends in VerrouillerTout. On the button,
 * an event filter opens the delay menu and redraws the padlock. AfterConstruction has to run
 * before the other calls, because the controller may be null until then.
 */
#include "CommunProduits/Affichage/boutons/CustomVerrouillageAdmin.h"
#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/drawing/OrnaFontCodes.h"
#include "application/ApplicationVelloriaVcl.h"
#include "application/FichePrincipale.h"
#include "core/DictionnaireExtensions.h"
#include "core/ResourceString.h"
#include <QMouseEvent>
#include <QObject>
#include <QPointer>

VW_RESOURCESTRING(SDeverrouillerAcces, "Déverrouiller l'accès à l'application.");
VW_RESOURCESTRING(SVerrouillerAcces, "Verrouiller l'accès à l'application.");
VW_RESOURCESTRING(SClicDroitDelai, "Clic droit pour paramétrer le délais de verrouillage automatique.");

// The right button on the lock button, seen before the button handles it; and its state shown again
// once it is enabled again: the button drops its down state with the others (a window disabled during
// a call or a modal login), which drew the closed padlock over an unlocked application.
class TCustomVerrouillageAdmin::TFiltreBouton : public QObject
{
public:
    // The lock owns this filter, so the bare pointer stays valid; destroying the filter also
    // detaches it from its buttons.
    explicit TFiltreBouton(TCustomVerrouillageAdmin* AVerrouillage) : FVerrouillage(AVerrouillage) {}
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override
    {
        if (AEvenement->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(AEvenement)->button() == Qt::RightButton)
            if (auto* bouton = dynamic_cast<TVWFlatBoutonImage*>(AObjet)) FVerrouillage->SurClicDroit(bouton);
        if (AEvenement->type() == QEvent::EnabledChange)
            if (auto* bouton = dynamic_cast<TVWFlatBoutonImage*>(AObjet)) {
                // after the button's own handling of the change, which comes after this filter
                QPointer<TVWFlatBoutonImage> garde(bouton);
                // The filter is the context object: if the lock and its filter die first, Qt drops
                // the queued call. The guarded pointer covers a button destroyed in the meantime,
                // and isEnabled is read late so that only the final state counts.
                QMetaObject::invokeMethod(
                    this, [this, garde] {
                        if (garde && garde->isEnabled()) FVerrouillage->ActualiserBouton(garde.data());
                    },
                    Qt::QueuedConnection);
            }
        // The event is never consumed, so the button still gets its own handling of the click or
        // the change.
        return false;
    }

private:
    TCustomVerrouillageAdmin* FVerrouillage;
};

TCustomVerrouillageAdmin::TCustomVerrouillageAdmin(IPersistanceParametresApplicatif* APersistance,
                                                   IControleurActiviteUtilisateur* AControleur)
    : inherited(true), FPersistance(APersistance), FControleur(AControleur),
      FInvocateur(TInvocateurMultiple::CreerPourType<TEvenementNotificationChangementVerrouillageIU>())
{
}

// FControleur is still null here if AfterConstruction did not get as far as creating it.
TCustomVerrouillageAdmin::~TCustomVerrouillageAdmin()
{
    // the controller made here refers back to this lock without a count
    if (FControleur) FControleur->Desactiver();
}

void TCustomVerrouillageAdmin::AfterConstruction()
{
    inherited::AfterConstruction();
    // Goes straight to the subclass, so no subscriber is told of this first unlock. It cannot move
    // to the constructor, where the subclass's override would not be reached.
    AppliquerVerrouillage(false, true);
    // A delay of 0 leaves the choice to the controller: the saved delay, or 180 seconds when none
    // is usable.
    if (!FControleur)
        FControleur = RefPtr<IControleurActiviteUtilisateur>(
            NewObject<TControleurActiviteUtilisateurVerrouillageIU>(this, FPersistance.Get(), 0));
}

void TCustomVerrouillageAdmin::SetVerrouille(bool AVerrouille)
{
    // The comparison is what sets this apart from ChangerVerrouillage, which applies and notifies
    // even when the state is already the one asked for.
    if (EstVerrouille() != AVerrouille) ChangerVerrouillage(AVerrouille);
}

void TCustomVerrouillageAdmin::VerrouillerTout()
{
    // With ATous true nothing is left to lock, so the controller is stopped without asking
    // TousVerrouilles.
    AppliquerVerrouillage(true, true);
    FControleur->Desactiver();
    FInvocateur->Invoquer()(true);
}

void TCustomVerrouillageAdmin::ChangerVerrouillage(bool AVerrouille)
{
    // the subscribers hear of the change even when locking or the controller failed
    std::exception_ptr erreur;
    try {
        // ATous is false, so other entities may remain unlocked after a lock. With one of two
        // locked, TousVerrouilles is false and the controller stays armed to lock the rest later.
        AppliquerVerrouillage(AVerrouille, false);
        if (TousVerrouilles()) FControleur->Desactiver();
        else FControleur->Activer(nullptr);
    } catch (...) {
        erreur = std::current_exception();
    }
    // Subscribers get the state that was asked for; the saved error is rethrown only after they
    // have been called.
    FInvocateur->Invoquer()(AVerrouille);
    if (erreur) std::rethrow_exception(erreur);
}

int32_t TCustomVerrouillageAdmin::GetDelai()
{
    return FControleur->GetDelai();
}

void TCustomVerrouillageAdmin::SetDelai(int32_t ADelai)
{
    // The delay has to be set before Activer, which leaves the controller stopped when the delay
    // is 0.
    FControleur->SetDelai(ADelai);
    FControleur->Activer(nullptr);
}

void TCustomVerrouillageAdmin::ActiverControleActivite(bool AActiver)
{
    if (AActiver) FControleur->Activer(nullptr);
    else FControleur->Desactiver();
}

TDateTime TCustomVerrouillageAdmin::GetFinInactivite()
{
    return FControleur->GetFinInactivite();
}

void TCustomVerrouillageAdmin::InitialiserBouton(QWidget* AControle)
{
    auto* bouton = dynamic_cast<TVWFlatBoutonImage*>(AControle);
    // Any other kind of widget is ignored without an error.
    if (!bouton) return;
    if (!FFiltreBouton) FFiltreBouton = std::make_unique<TFiltreBouton>(this);
    bouton->installEventFilter(FFiltreBouton.get());
    bouton->SetShowHint(true);
    bouton->SetVisible(true);
    // The closed padlock is the up picture and the open one the down picture, so a button that is
    // down means unlocked.
    bouton->SetGlyphes(C_icon_lock, C_icon_unlock, clNone, clNone);
    bouton->SetGroupIndex(1);
    bouton->SetAllowAllUp(true);
    bouton->SetDrawButtonFace(false);
    bouton->SetTabStop(false);
    ActualiserBouton(bouton);
}

void TCustomVerrouillageAdmin::ActualiserBouton(TVWFlatBoutonImage* ABouton)
{
    if (!ABouton) return;
    const bool verrouille = EstVerrouille();
    ABouton->SetDown(!verrouille);
    // the hint says what a click does
    ABouton->SetHint(LoadResString(verrouille ? SDeverrouillerAcces : SVerrouillerAcces) + QStringLiteral("\r\n") +
                     LoadResString(SClicDroitDelai));
}

void TCustomVerrouillageAdmin::SurClicDroit(TVWFlatBoutonImage* ABouton)
{
    // While locked there is no menu, so the delay cannot be changed from the button.
    if (EstVerrouille()) return;
    if (!FMenuDelais) FMenuDelais = std::make_unique<TVWPopupMenu>();
    // Refilled at each click, so the tick follows a delay set by other means since the last one.
    RemplirMenuDelais();
    // geometry() is in the parent's coordinates, so the parent does the mapping. A button at (10,
    // 20), 24 high, gives (10, 43) in its parent; without a parent, its own point (0, 24) is used.
    const QPoint coin = ABouton->parentWidget() ? ABouton->parentWidget()->mapToGlobal(ABouton->geometry().bottomLeft())
                                                : ABouton->mapToGlobal(QPoint(0, ABouton->height()));
    AfficherMenuDelais(FMenuDelais.get(), coin);
}

void TCustomVerrouillageAdmin::AfficherMenuDelais(TVWPopupMenu* AMenu, const QPoint& APoint)
{
    AMenu->Popup(APoint.x(), APoint.y());
}

void TCustomVerrouillageAdmin::RemplirMenuDelais()
{
    if (!FMenuDelais) FMenuDelais = std::make_unique<TVWPopupMenu>();
    // Clearing deletes the menu's own actions, so this must not run inside a handler of one of
    // them.
    FMenuDelais->clear();
    const int32_t courant = FControleur->GetDelai();
    for (const TypeChoixDelai& choix : ChoixDelais) {
        QAction* item = FMenuDelais->addAction(QString::fromUtf8(choix.Libelle));
        // The seconds travel on the item, where SurChoixDelai reads them back.
        SetTagItem(item, choix.Secondes);
        item->setCheckable(true);
        item->setChecked(choix.Secondes == courant);
        QObject::connect(item, &QAction::triggered, FMenuDelais.get(), [this, item] { SurChoixDelai(item); });
    }
}

void TCustomVerrouillageAdmin::SurChoixDelai(QAction* AItem)
{
    const int32_t delai = TagItem(AItem);
    // Choosing the current delay again writes nothing to the settings.
    if (delai == FControleur->GetDelai()) return;
    SetDelai(delai);
    // later: the item being triggered belongs to the menu rebuilt here
    QMetaObject::invokeMethod(FMenuDelais.get(), [this] { RemplirMenuDelais(); }, Qt::QueuedConnection);
}

TControleurActiviteUtilisateurVerrouillageIU::TControleurActiviteUtilisateurVerrouillageIU(
    IVerrouillageAdministrationAuthentification* AVerrouillage, IPersistanceParametresApplicatif* APersistance,
    int32_t ADelai)
    : inherited(APersistance, ADelai), FVerrouillage(AVerrouillage)
{
}

void TControleurActiviteUtilisateurVerrouillageIU::SurInactivite()
{
    // Nothing is locked here: the job waits for its moment. It holds a counted reference to the
    // lock, which therefore outlives this controller's bare pointer for as long as the job exists.
    const RefPtr<ITraitementDiffere> t(NewObject<TTraitementVerrouillageDiffere>(FVerrouillage, FichePrincipale()));
    GetGestionTraitementDiffere()->Ajouter(t.Get(), false);
}

TTraitementVerrouillageDiffere::TTraitementVerrouillageDiffere(IVerrouillageAdministrationAuthentification* AVerrouillage,
                                                               QWidget* AControle)
    : inherited(AControle), FVerrouillage(AVerrouillage)
{
}

TypeEtatTraitementDiffere TTraitementVerrouillageDiffere::GetEtat(bool AArretApplication)
{
    const TypeEtatTraitementDiffere etat = inherited::GetEtat(AArretApplication);
    // An answer other than ready stands as it is, so a running wait can delay a ready job but not
    // override an abandoned one.
    if (etat != TypeEtatTraitementDiffere::etdPret) return etat;
    RefPtr<IAttente> attente;
    // With no wait service registered, TryGet fails and the job stays ready.
    if (TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(attente) && attente && attente->EnAttente())
        return TypeEtatTraitementDiffere::etdAttendre;
    return etat;
}

bool TTraitementVerrouillageDiffere::Executer()
{
    // The current state is not checked: if all was locked by hand while the job waited,
    // subscribers hear true once more.
    FVerrouillage->VerrouillerTout();
    return true;
}
