#pragma once
// The test data server's remote administration: it keeps its settings, and switching it on
// really listens on the given TCP address and port (an address or port in use is a real
// refusal, explained by the message the settings return). Its first settings come from the
// remote-administration section of a parameter file (option administration=<file>, else the file
// the environment's ADMINISTRATION_DISTANCE_ESSAI names), read with Qt's XML reader.
#include "sessions/types/ServeurScripteEssai_testsupport.h"
#include "sessions/types/ServicesApplicatifs.h"
#include <QMutex>

VW_SERVICE_SCRIPTE(IServiceASAdministrationDistance)

class TServiceAdministrationDistanceEssai : public TServiceScripte_IServiceASAdministrationDistance
{
    VW_CLASS(TServiceAdministrationDistanceEssai, TServiceScripte_IServiceASAdministrationDistance)
public:
    explicit TServiceAdministrationDistanceEssai(TListeProxiesServicesInvocables* AListe);
    ~TServiceAdministrationDistanceEssai() override;

    void InitialiserParametres() override;
    void GetParametresAdministration(TSortie<TypeParametresAdministrationDistance> AAdministrationDistance,
                                     TSortie<TypePlagesIp> APlagesIpAutorisees, TSortie<QString> AMessage) override;
    void SetParametresAdministration(bool AActiver, const QString& AAdresseEcoute, uint16_t APortTCP) override;
    void AffecterPlagesIpAutorisees(const TypePlagesIp& APlagesIpAutorisees) override;

    // "administration=<file>": true when it is that option.
    static bool LireOption(const QString& AOption);

private:
    // Empty when it listens; the explanation otherwise.
    QString Ecouter(const QString& AAdresse, uint16_t APort);
    void Fermer();

    QMutex FVerrou;
    TypeParametresAdministrationDistance FParametres;
    TypePlagesIp FPlages;
    QString FMessage;
    int FEcoute = -1;
};
