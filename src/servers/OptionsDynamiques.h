#pragma once
// The dynamic options of an administered server: named groups of settings the server reads at
// run time. The console fetches them as one XML text (root "root", one element per group with
// its name in "nom"), loads each group into the option set of that name, lets the administrator
// edit them and sends back the groups it read, and only those.
#include "serialisation/invocation/DeclarationService.h"
#include "servers/OptionsDynamiquesFlux.h"
#include <QList>
#include <QStringList>

class TEntiteAdministrable;
class TGestionServeurAdministre;

#define VW_SERVICE_IServiceASOptionsDynamiquesServeur(METHODE) \
    METHODE(QString, GetFluxXML)                               \
    METHODE(void, SetFluxXML, (const QString&, AFluxXML), (const QList<QString>&, AOptionsASauvegarder), \
            (const QList<QString>&, AFichiersOptionsASupprimer))
VW_SERVICE_INVOCABLE(IServiceASOptionsDynamiquesServeur, "{D2717159-AA7F-4608-873E-FE5CB836054A}",
                     VW_SERVICE_IServiceASOptionsDynamiquesServeur)

// The options editor of the diagnostic tools; True when the administrator confirms.
struct IEditeurOptionsDynamiques : virtual IInterface
{
    VW_INTERFACE(IEditeurOptionsDynamiques, "{6F3B8E21-C04A-4D97-A5B2-1E9D7C3F0A48}")
    virtual bool EditerOptionsDynamiques(const QList<TOptionsWrapper*>& AWrappers, const QString& ATitre,
                                         QStringList& AOptionsASauvegarder, QStringList& AFichiersOptionsASupprimer) = 0;
};
// The process-wide editor; nil when none is registered.
RefPtr<IEditeurOptionsDynamiques> GetEditeurOptionsDynamiques();

// The console's editor of one server's dynamic options.
class TGestionOptionsDynamiques : public TObject
{
    VW_CLASS(TGestionOptionsDynamiques, TObject)
public:
    static constexpr char Titre[] = "Options dynamique du serveur";

    // Takes over the sets.
    TGestionOptionsDynamiques(TGestionServeurAdministre* AGestionServeurAdministre, const QList<TOptionsWrapper*>& AWrappers);
    ~TGestionOptionsDynamiques() override;
    TGestionOptionsDynamiques(const TGestionOptionsDynamiques&) = delete;
    TGestionOptionsDynamiques& operator=(const TGestionOptionsDynamiques&) = delete;

    // Fetch, edit, and on confirmation send back; errors pass through.
    void ChargerOptionsServeur();

    QList<TOptionsWrapper*> FOptionsWrapper;   // owned
    TGestionServeurAdministre* FGestionServeurAdministre;
};

// The four sets of a data server as edited from the console, in their order.
QList<TOptionsWrapper*> CreerWrappersOptionsDynamiquesAS();

// The main window's "Options debug Serveur" command on its current entity: only for an
// administered server that is reachable and unlocks.
void ExecuterOptionsDebugServeur(TEntiteAdministrable* AEntite);
