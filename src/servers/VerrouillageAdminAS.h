#pragma once
// The console's lock over the registry of administered servers: locking everything locks every
// server and the home entity; locking or unlocking through the lock button acts on the entity
// the main window shows (the one the registry's subscribers last heard of). It lets that entity
// go when the registry removes it or the entity itself goes.
#include "CommunProduits/Affichage/boutons/CustomVerrouillageAdmin.h"
#include "servers/GestionServeursAdministres.h"

class TAbonneGestionServeursAdministres;

class TVerrouillageAdminAS : public TAvecInterfaces<TCustomVerrouillageAdmin, IVerrouillageAdminAS>
{
    VW_CLASS(TVerrouillageAdminAS, TCustomVerrouillageAdmin)
public:
    // ARegistre may be nil, then given with DefinirRegistre; AControleur nil: the base's.
    TVerrouillageAdminAS(IGestionServeursAdministres* ARegistre, IPersistanceParametresApplicatif* APersistance,
                         IControleurActiviteUtilisateur* AControleur = nullptr);
    ~TVerrouillageAdminAS() override;

    bool EstVerrouille() override;
    void VerrouillerEntite(TEntiteAdministrable* AEntite, bool AVerrouiller) override;

    // Subscribes to the registry (and leaves the former one).
    void DefinirRegistre(IGestionServeursAdministres* ARegistre);
    TEntiteAdministrable* GetEntiteCourante() const { return FEntiteCourante; }
    void DefinirEntiteCourante(TEntiteAdministrable* AEntite);

protected:
    void AppliquerVerrouillage(bool AVerrouiller, bool ATous) override;
    bool TousVerrouilles() override;

private:
    void AppliquerVerrouillageA(TEntiteAdministrable* AEntite, bool AVerrouiller, bool ATous);
    void AvantDestructionEntite(TEntiteAdministrable* AEntite);

    RefPtr<IGestionServeursAdministres> FRegistre;
    TEntiteAdministrable* FEntiteCourante = nullptr;   // let go before it is freed
    RefPtr<TAbonneGestionServeursAdministres> FAbonne;
};
