#pragma once
// The special-folder service's interface, its levels, bases and options; the service itself
// belongs to the application framework.
#include "core/Interface.h"
#include "core/system/ContexteExecution.h"
#include <QString>
#include <cstdint>

// The depth of a folder in the tree: maker, product, application, all versions, this version.
enum class TypeNiveauDossierSpecial : uint8_t {
    NDS_Societe = 0,
    NDS_Produit = 1,
    NDS_Application = 2,
    NDS_ApplicationCommun = 3,
    NDS_AppliVersionnee = 4,
};

// The base folder; any other value gives the executable's folder.
enum class TypeRacineDossierSpecial : int32_t {
    RDS_DonneesCommunes = 0,
    RDS_Documents = 1,
    RDS_Temporaire = 2,
};

// Bit flags: create the folder and its parents, add the distribution country's folder.
using TypeOptionsDossierSpecial = uint32_t;
inline constexpr TypeOptionsDossierSpecial ODS_Creer = 1;
inline constexpr TypeOptionsDossierSpecial ODS_AvecPays = 2;

// Every folder given ends with its separator.
struct IDossierSpecial : virtual IInterface
{
    VW_INTERFACE(IDossierSpecial, "{97D44588-E77B-4674-AF7C-41BC63C241CF}")
    // For this application (its kind's code as application code).
    virtual QString GetDossier(TypeRacineDossierSpecial ABase, TypeNiveauDossierSpecial ANiveau,
                               TypeOptionsDossierSpecial AOptions, const QString& ASousDossier) = 0;
    virtual QString GetDossierPourApplication(const QString& ACodeApplication, TypeRacineDossierSpecial ABase,
                                              TypeNiveauDossierSpecial ANiveau, TypeOptionsDossierSpecial AOptions,
                                              const QString& ASousDossier) = 0;
    virtual QString GetDossierContexte(IContexteExecution* AContexte) = 0;
    virtual QString GetDossierDonnees() = 0;
    // Replaces the data folder and creates it; true when it exists afterwards.
    virtual bool SetDossierDonnees(const QString& ADossier) = 0;
};

// The host's folders that stand for the Windows special folders, with their final separator:
// the machine-wide data folder ("/var/lib/") and the user's documents folder (XDG).
QString DossierSystemeDonneesCommunes();
QString DossierSystemeDocuments();
