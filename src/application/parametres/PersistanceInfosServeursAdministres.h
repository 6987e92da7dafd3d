#pragma once
// The list of administrable servers that the product's server programs write on this machine,
// "ListeServeursAdministrables.xml": the console reads it, drops the entries whose executable
// is gone, and removes a server by its service identifier, under the list's machine-wide lock.
#include "application/identite/InformationApplication.h"
#include "application/parametres/StockageFichiers.h"
#include "application/parametres/VerrouMachine.h"
#include "core/system/DossiersDuSysteme.h"
#include "serialisation/types/DeclarationRecord.h"
#include <memory>

struct TypeInfosServeurAdministre
{
    QString NomTubeNomme;
    QString Nom;
    QString Descriptif;
    QString IdentifiantServiceWindows;
    QString CheminCompletExe;
    TypeVersion Version;
    TypePlateforme Plateforme;              // a value out of range when the text names none
    TypePaysDistribution PaysDistribution;  // the same
    QString GUID;
};
VW_RECORD(TypeInfosServeurAdministre, NomTubeNomme, Nom, Descriptif, IdentifiantServiceWindows, CheminCompletExe,
          Version, Plateforme, PaysDistribution, GUID)

struct TypeInfosExecutable
{
    QString CheminCompletExe;
    TypeVersion Version;
    TypePlateforme Plateforme;
    TypePaysDistribution PaysDistribution;
};
VW_RECORD(TypeInfosExecutable, CheminCompletExe, Version, Plateforme, PaysDistribution)

struct TypeInfosServeurs
{
    QList<TypeInfosExecutable> InfosExecutables;
    QList<TypeInfosServeurAdministre> InfosServeursSignales;
};
VW_RECORD(TypeInfosServeurs, InfosExecutables, InfosServeursSignales)

class TPersistanceInfosServeursAdministres
{
public:
    static constexpr char NomFichier[] = "ListeServeursAdministrables.xml";

    // The console gives its kind's short code as AIDComposant. The list is kept in AStockage, on
    // disk when nil.
    TPersistanceInfosServeursAdministres(IInformationApplication* AInformationApplication,
                                         IDossierSpecial* ADossierSpecial, const QString& AIDComposant,
                                         IStockageFichiers* AStockage = nullptr);

    // The entries whose executable is known to be gone are dropped, from the result and from the
    // file; an executable that cannot be checked keeps its entry.
    TypeInfosServeurs GetInfosServeursAdministres();
    // True when an entry was removed and the file written.
    bool SupprimerServeur(const QString& AIdentifiantServiceWindows);

    const QString& GetNomFichier() const { return FNomFichier; }
    static QString NomVerrou(IInformationApplication* AInformationApplication, const QString& AIDComposant);

private:
    std::unique_ptr<TVerrouMachine> FMutex;
    RefPtr<IStockageFichiers> FStockage;
    QString FNomFichier;
    RefPtr<IInformationApplication> FInformationApplication;
};
