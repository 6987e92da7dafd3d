#pragma once
// The connected-users list of a data server: every session of the server with its relays and,
// on request, grouped by connection mode; the administrator disconnects sessions and asks for
// information on client machines through the list's menu.
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"
#include "CommunProduits/Affichage/skinliste/VWInfoColonneClientGraphique.h"
#include "application/AuxiliairesApplication.h"
#include "console/dataservers/AffichageListeUtilisateurConnecte.h"

#include <memory>

class QMenu;
class TVWSkinListe;
class TVWPopupMenu;
class TFrameUtilisateurConnecte;
class TGestionServeurAdministreSignale;

class TInfoColUtilisateurConnecte : public TVWInfoColonneClientGraphique
{
public:
    TInfoColUtilisateurConnecte(TVWSkinListe* AListe, TFrameUtilisateurConnecte* AFrame, TypeColonneUtilisateurConnecte AColonne);
    bool GetInfosCell(uint32_t ANumero, TListOkTDrawState& AState, TypeInfosCell& AInfosCell) override;
    // Every cell is its text: the copy and the searches read it without a descriptor.
    bool GetTexteCell(uint32_t ANumero, QString& ATexte) override;
    TypeColonneUtilisateurConnecte Colonne() const { return FTypeCol; }

private:
    TFrameUtilisateurConnecte* FFrame;
    TypeColonneUtilisateurConnecte FTypeCol;
};

class TFrameUtilisateurConnecte : public TAvecInterfaces<TVWSkinFrame, IActualisable>
{
    VW_CLASS(TFrameUtilisateurConnecte, TVWSkinFrame)
public:
    // AServeur: the server's information service, or none without a channel to it.
    TFrameUtilisateurConnecte(QWidget* AOwner, IServiceInfosServeur* AServeur);
    ~TFrameUtilisateurConnecte() override;

    void SetAction(IActionAffichageUtilisateurConnecte* AAction);
    void SetGestionColonneApplication(IGestionColonneApplication* AGestion);
    void Actualiser() override;

    TAffichageListeUtilisateurConnecte* Table() const { return FTable.get(); }
    TVWSkinListe* ListeConnections = nullptr;
    // 1: every kind of session may be disconnected, 2: all but HTTP servers, other: none.
    uint8_t ModeDeconnexion = 1;
    TGUID SessionAProteger;

    bool PeutDeconnecter(const TypeAffUtilisateurConnecte& ALigne) const;
    // The rows (article numbers) selected now, in display order.
    QList<uint32_t> LignesSelectionnees() const;
    void SelectionnerNumeros(const QList<uint32_t>& ANumeros);
    // How many times the list was refilled from the server.
    int32_t NombreRemplissages() const { return FNombreRemplissages; }

    // ---- Handlers (public for the tests)
    void ConstruireMenu(QMenu* AMenu);
    void ListeConnectionsSurSuppression();
    void ListeConnectionsSurDemanderInfosClients();
    void ListeConnectionsBoutonFamillesClick(bool AEnfonce);
    void ListeConnectionsSurTrierColonnes();
    QString ListeConnectionsSurAccederHint(uint32_t ANumero, TypeColonneUtilisateurConnecte AColonne) const;
    bool ListeConnectionsSurForcerHint(uint32_t ANumero, TypeColonneUtilisateurConnecte AColonne) const;
    QString ListeConnectionsSurAccederInfoFantome() const;
    void VWSkinFramePostResize();

    IGestionColonneApplication* GestionColonneApplication() const { return FGestionColonne.Get(); }

protected:
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    void InitialiserColonnes();
    void AppliquerColonnesTri();
    void SurInitMenu(QObject* ASender);
    QString TexteNomUtil(uint32_t ANumero) const;

    std::unique_ptr<TAffichageListeUtilisateurConnecte, FreeObjectDeleter> FTable;
    RefPtr<IActionAffichageUtilisateurConnecte> FAction;
    RefPtr<IGestionColonneApplication> FGestionColonne;
    RefPtr<IServiceInfosServeur> FServeur;
    TVWPopupMenu* FMenu = nullptr;   // child
    int32_t FNombreRemplissages = 0;
    bool FActualisationSuspendue = false;
};

// The actions on a data server's sessions, through its information service; nothing without a
// channel to the server.
class TActionUtilisateursConnectesAS : public TAvecInterfaces<TObjetInterfacable, IActionAffichageUtilisateurConnecte>
{
    VW_CLASS(TActionUtilisateursConnectesAS, TObjetInterfacable)
public:
    explicit TActionUtilisateursConnectesAS(TGestionServeurAdministreSignale* AEntite) : inherited(true), FEntite(AEntite) {}
    void Deconnecter(const TGUID& AIdSession, TypeModeDeconnexionApplicatif AMode) override;
    void SetActualisable(IActualisable* AObjet) override { FActualisable = AObjet; }
    TGUID GetSessionAProteger() override { return {}; }
    void DemanderInfosClients(const TypeSessionsClients& ASessions) override;

private:
    RefPtr<IServiceInfosServeur> Service() const;
    TGestionServeurAdministreSignale* FEntite;   // not owned
    IActualisable* FActualisable = nullptr;       // not owned: it unregisters before it goes
};

// The server's information service from the entity's channel of attribute mask 2; nil without
// that channel; raises "Service non recensé %s" when the server does not declare it.
RefPtr<IServiceInfosServeur> GetServiceInfosServeur(TGestionServeurAdministreSignale* AEntite);
