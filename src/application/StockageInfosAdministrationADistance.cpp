#include "application/StockageInfosAdministrationADistance.h"
#include "serialisation/xml/XMLUtils.h"

void TStockageInfosAdministrationADistance::Ecrire(IPersistanceParametresApplicatif* APersistance, const QString& ANom,
                                                   const QString& ADescription, bool ATcpActif,
                                                   const QString& AAdresseEcoute, uint16_t APortTcp,
                                                   const TypePlagesIp& APlagesIpAutorisees)
{
    TNoeudDOM section = APersistance->GetOuCreerNoeud(QLatin1String(NomNoeud), 1, true);
    if (!section) return;
    TXMLUtils::AjouterNoeudTexte(section, QStringLiteral("NOM"), ANom);
    TXMLUtils::AjouterNoeudTexte(section, QStringLiteral("DESCRIPTIF"), ADescription);
    if (ATcpActif) {
        TXMLUtils::AjouterNoeudBool(section, QStringLiteral("TCPACTIF"), true);
        TXMLUtils::AjouterNoeudTexte(section, QStringLiteral("ADRESSEECOUTE"), AAdresseEcoute);
        TXMLUtils::AjouterNoeudCard(section, QStringLiteral("PORTTCP"), APortTcp);
    }
    const TypeBlocsIp blocs = PlagesIpEnBlocs(APlagesIpAutorisees);
    for (const TypeBlocIpv4& b : blocs.BlocsIpv4)
        TXMLUtils::AjouterNoeudTexte(section, QStringLiteral("ADRESSESAUTORISEES"), BlocIpv4EnChaine(b));
    // the compressed form: any reader of CIDR text takes it
    for (const TypeBlocIpv6& b : blocs.BlocsIpv6)
        TXMLUtils::AjouterNoeudTexte(section, QStringLiteral("ADRESSESAUTORISEES"), BlocIpv6EnChaine(b, 2));
}
