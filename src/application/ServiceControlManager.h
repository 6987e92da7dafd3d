#pragma once
// The program's wrapper of the service manager (platform/ServiceManager.h): installs and deletes
// the product's services, lists the maker's, reads a service's configuration and state, and
// starts, stops or deletes one while waiting for the state through the caller's wait.
#include "application/identite/Version.h"
#include "core/ClasseFinalisable.h"
#include "core/TypeInfo.h"
#include "core/execution/Attente.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// Why a service of the product stopped; it ends with the code's status (ConstantesApplication.h).
VW_ENUM(TypeRaisonArretServiceNT, uint8_t, RA_NonSpecifiee, RA_MiseAJour, RA_TropInstancesLancees,
        RA_ServeurMemeContexteExecution);
// 0, 1000, 1001, 1002.
uint32_t CodeSortieRaisonArret(TypeRaisonArretServiceNT ARaison);

struct TypeInfosServiceNT
{
    QString Ident;
    QString Titre;
    QString Description;
    TypeVersion Version;
    QString Executable;          // the command line as registered
    uint32_t Etat = 0;           // 1 stopped ... 7 paused; 0 unreadable
    uint32_t ModeDemarrage = 0;  // 2 automatic, 3 on demand, 4 disabled, 5 unreadable

    QString EtatEnChaine() const;
    QString ModeDemarrageEnChaine() const;
};

class TServiceControlManager : public TClasseNonInstanciable
{
    VW_CLASS(TServiceControlManager, TClasseNonInstanciable)
public:
    static constexpr char PrefixeVelloria[] = "Velloria - ";

    // Refuses an executable outside the product's installation folder, and the names and texts
    // the service manager cannot take as they are (a line break, an identifier that is not a
    // plain name). AMotDePasse is not used: systemd runs a service as its account without one.
    static bool InstallerServiceNT(const QString& AIdentifiant, const QString& ATitre, const QString& ADescription,
                                   const QString& AExecutable, const QString& AParametresLigneDeCommande,
                                   const QString& ANomCompte, const QString& AMotDePasse, const QStringList& ADependances,
                                   bool AAjouterPrefixeVelloria, bool ADebutDiffere);
    static bool DesinstallerServiceNT(const QString& AIdentService);
    static void DesinstallerServicesVelloria(const QString& ACritereTitre, QString& AMessage);
    static bool GetInfosServiceNT(const QString& AIdentifiantServiceNT, TypeInfosServiceNT& AInfosServiceNT);
    static QList<TypeInfosServiceNT> ListerServicesVelloria(const QString& ACritereTitre, const QString& AFichierExe);
    static bool ServiceNTEstInstalle(const QString& AIdentService);
    static uint32_t EtatDuServiceNT(const QString& AIdentService);
    // AEtatDemande: 0 deleted, 1 stopped, 4 running. Raises the Windows error naming the step
    // that failed.
    static bool ChangerEtatServiceNT(const QString& AIdentService, uint32_t AEtatDemande, IAttente* AAttente,
                                     uint32_t& AEtatObtenu, uint32_t& AExitCodeSpecifique);

    // The folder under which a service's executable must lie (empty: the folder above the
    // program's own folder, <prefix>/bin/<program>).
    static void DefinirDossierInstallation(const QString& ADossier);
    static QString DossierInstallation();
    // The clock of the waits and the pause between a deletion and its check; tests set theirs.
    static void DefinirHorloge(std::function<uint64_t()> AHorloge);
    static void DefinirPause(std::function<void(uint32_t)> APause);
};
