#pragma once
// The console lock: it drives the activity controller, offers the automatic-lock delay on the
// lock button's right-click menu, and tells its subscribers of every lock change. The shell's
// subclass locks and unlocks the administered servers.
#include "application/ControleurActiviteUtilisateur.h"
#include "application/TraitementDiffere.h"
#include "communication/InvocateurMultiple.h"
#include "core/Methode.h"
#include "core/ObjetInterfacable.h"
#include <QPointer>
#include <memory>

class QAction;
class QPoint;
class QWidget;
class TVWFlatBoutonImage;
class TVWPopupMenu;

// AVerrou: the new lock state.
using TEvenementNotificationChangementVerrouillageIU = TMethode<void(bool AVerrou)>;

struct IVerrouillageAdministrationAuthentification : virtual IInterface
{
    VW_INTERFACE(IVerrouillageAdministrationAuthentification, "{93865882-AA0F-4021-8D62-758556098E53}")
    virtual bool EstVerrouille() = 0;
    // Changes only when it differs, and locks or unlocks the entities.
    virtual void SetVerrouille(bool AVerrouille) = 0;
    virtual void VerrouillerTout() = 0;
    virtual void ChangerVerrouillage(bool AVerrouille) = 0;
    virtual int32_t GetDelai() = 0;
    virtual void SetDelai(int32_t ADelai) = 0;
    virtual void ActiverControleActivite(bool AActiver) = 0;
    virtual TDateTime GetFinInactivite() = 0;
    // AControle is the lock button (a TVWFlatBoutonImage).
    virtual void InitialiserBouton(QWidget* AControle) = 0;
    virtual void ActualiserBouton(TVWFlatBoutonImage* ABouton) = 0;
    virtual RefPtr<IInvocateurMultiple<TEvenementNotificationChangementVerrouillageIU>> GetInvocateurNotification() = 0;
    // Forces the state, whatever the current one.
    virtual void ImposerVerrouille(bool AVerrouille) = 0;
};

class TCustomVerrouillageAdmin : public TAvecInterfaces<TObjetInterfacable, IVerrouillageAdministrationAuthentification>
{
    VW_CLASS(TCustomVerrouillageAdmin, TObjetInterfacable)
public:
    // Delays of the lock menu, in seconds, with their captions.
    struct TypeChoixDelai
    {
        int32_t Secondes;
        const char* Libelle;
    };
    static constexpr TypeChoixDelai ChoixDelais[] = {{180, "3 min"},   {300, "5 min"},   {600, "10 min"},
                                                     {1200, "20 min"}, {1800, "30 min"}, {3600, "60 min"}};

    // Without AControleur, a controller that locks everything once the user is idle.
    TCustomVerrouillageAdmin(IPersistanceParametresApplicatif* APersistance, IControleurActiviteUtilisateur* AControleur);
    ~TCustomVerrouillageAdmin() override;
    // Unlocks every server, then makes the controller (virtual calls).
    void AfterConstruction() override;

    bool EstVerrouille() override = 0;
    void SetVerrouille(bool AVerrouille) override;
    void VerrouillerTout() override;
    void ChangerVerrouillage(bool AVerrouille) override;
    int32_t GetDelai() override;
    void SetDelai(int32_t ADelai) override;
    void ActiverControleActivite(bool AActiver) override;
    TDateTime GetFinInactivite() override;
    void InitialiserBouton(QWidget* AControle) override;
    void ActualiserBouton(TVWFlatBoutonImage* ABouton) override;
    RefPtr<IInvocateurMultiple<TEvenementNotificationChangementVerrouillageIU>> GetInvocateurNotification() override
    {
        return FInvocateur;
    }
    void ImposerVerrouille(bool AVerrouille) override { ChangerVerrouillage(AVerrouille); }

    IControleurActiviteUtilisateur* GetControleur() const { return FControleur.Get(); }
    // Nil until the first right click.
    TVWPopupMenu* GetMenuDelais() const { return FMenuDelais.get(); }
    // The delay menu filled again (every item unticked when the delay is none of the choices).
    void RemplirMenuDelais();

protected:
    virtual void AppliquerVerrouillage(bool AVerrouiller, bool ATous) = 0;
    virtual bool TousVerrouilles() = 0;
    // Pops the delay menu up at that screen point (the platform's modal popup).
    virtual void AfficherMenuDelais(TVWPopupMenu* AMenu, const QPoint& APoint);
    // The right click on the lock button.
    void SurClicDroit(TVWFlatBoutonImage* ABouton);

private:
    class TFiltreBouton;

    void SurChoixDelai(QAction* AItem);

    RefPtr<IPersistanceParametresApplicatif> FPersistance;
    RefPtr<IControleurActiviteUtilisateur> FControleur;
    std::unique_ptr<TVWPopupMenu> FMenuDelais;
    RefPtr<IInvocateurMultiple<TEvenementNotificationChangementVerrouillageIU>> FInvocateur;
    std::unique_ptr<TFiltreBouton> FFiltreBouton;
};

// Locks everything once the user is idle, through a deferred job.
class TControleurActiviteUtilisateurVerrouillageIU : public TControleurActiviteUtilisateur
{
    VW_CLASS(TControleurActiviteUtilisateurVerrouillageIU, TControleurActiviteUtilisateur)
public:
    // The lock is not counted: it owns this controller.
    TControleurActiviteUtilisateurVerrouillageIU(IVerrouillageAdministrationAuthentification* AVerrouillage,
                                                 IPersistanceParametresApplicatif* APersistance, int32_t ADelai);

protected:
    void SurInactivite() override;

private:
    IVerrouillageAdministrationAuthentification* FVerrouillage;
};

// The automatic lock: waits until no input is being edited, no other window is open and no
// blocking wait runs.
class TTraitementVerrouillageDiffere : public TTraitementDiffereApresSortieSaisieEtFermetureFiches
{
    VW_CLASS(TTraitementVerrouillageDiffere, TTraitementDiffereApresSortieSaisieEtFermetureFiches)
public:
    TTraitementVerrouillageDiffere(IVerrouillageAdministrationAuthentification* AVerrouillage, QWidget* AControle);

    TypeEtatTraitementDiffere GetEtat(bool AArretApplication) override;
    bool Executer() override;

private:
    RefPtr<IVerrouillageAdministrationAuthentification> FVerrouillage;
};
