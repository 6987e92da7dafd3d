/*
 * Turns the command line into a start mode by testing the first parameter and the update switch;
 * only the elevated configuration also takes a request from the second parameter.
 */
#include "console/shell/ChoixModeDemarrage.h"
#include "core/system/LigneDeCommande.h"

TypeChoixModeDemarrage ChoisirModeDemarrage()
{
    // Starts as mdConsole with an empty request, which is the answer when no test below holds.
    TypeChoixModeDemarrage r;
    const QString premier = TLigneDeCommande::ParamStr(1);
    if (premier == ParametreConfigAdminWindows) {
        r.Mode = TypeModeDemarrage::mdConfigAdminWindows;
        r.Requete = TLigneDeCommande::ParamStr(2);
    } else if (TLigneDeCommande::ParametrePresent(CommutateurMiseAJour))
        r.Mode = TypeModeDemarrage::mdMiseAJour;
    else if (premier == ParametreInstallationAdminADistance)
        r.Mode = TypeModeDemarrage::mdInstallationAdminADistance;
    else if (premier == ParametreFermetureApplicationsSoeurs)
        r.Mode = TypeModeDemarrage::mdFermetureApplicationsSoeurs;
    return r;
}
