#include "baseutilisateurs/ParametresServicesNTServeurDonnees.h"

QString TParametresServicesNTServeurDonnees::LibelleInstance()
{
    QString r = FLibelle.isEmpty() ? CleInstance() : FLibelle;
    TBaseXiUTI* base = FGestionBase ? FGestionBase->GetBaseXi() : nullptr;
    if (!base) return r;
    TXiServeurDonnees* serveurs = base->XiServeurDonnees();
    for (const uint32_t n : serveurs->Numeros()) {
        const TypeServeurDonnees& s = serveurs->Valeurs(n);
        if (s.GUID == CleInstance()) return s.NomSysteme;
    }
    return r;
}
