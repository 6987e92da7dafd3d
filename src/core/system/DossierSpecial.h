#pragma once
// The special-folder service's interface and its levels; the service itself belongs to the
// application framework.
#include "core/Interface.h"
#include <QString>
#include <cstdint>

enum class TypeNiveauDossierSpecial : uint8_t {
    NDS_Societe = 0,
    NDS_Produit = 1,
    NDS_Application = 2,
    NDS_ApplicationCommun = 3,
    NDS_AppliVersionnee = 4,
};

struct IDossierSpecial : virtual IInterface
{
    VW_INTERFACE(IDossierSpecial, "{97D44588-E77B-4674-AF7C-41BC63C241CF}")
    // ABase: 0 common application data, 1 documents, 2 temporary folder. AOptions: 1 create the
    // folders, 2 add the distribution-country sub-folder.
    virtual QString GetDossier(int32_t ABase, TypeNiveauDossierSpecial ANiveau, uint32_t AOptions, const QString& ASousChemin) = 0;
    virtual QString GetDossierComposant(const QString& AComposant, int32_t ABase, TypeNiveauDossierSpecial ANiveau,
                                        uint32_t AOptions, const QString& ASousChemin) = 0;
    virtual QString GetDossierApplication() = 0;
};

// The host's folders that stand for the Windows special folders, with their final separator:
// the machine-wide data folder ("/var/lib/") and the user's documents folder (XDG).
QString DossierSystemeDonneesCommunes();
QString DossierSystemeDocuments();
