#include "application/parametres/InstanciateursCommuns.h"
#include "core/Format.h"
#include "core/text/MethodesMathematique.h"

VW_RESOURCESTRING(SDescriptionServeurMD,
                  "Serveur MERIDAL. Il héberge les bases d'emplois du temps de l'établissement et les sert aux "
                  "postes clients et à la console d'administration.");

QString TypeParametresServiceNTServeurDonnees::NomService() const
{
    const TypeVersion v = InformationApplication ? InformationApplication->GetVersion() : TypeVersion();
    return Format(QStringLiteral("%s%d%dService%x"), {PrefixeNomService, int64_t(v.Numeros.value(0)),
                                                      int64_t(v.Numeros.value(1)),
                                                      int64_t(TMethodesMathematique::Crc32_Old(NomServeur))});
}

QString TypeParametresServiceNTServeurDonnees::ParametresLigneDeCommande() const
{
    return Format(QStringLiteral(" -Serveur \"%s\""), {NomServeur});
}

TypeParametresServiceNTServeurDonnees ParametresServiceNTServeurMD(
    IInformationApplication* AInformationApplication, IInterface* AContexte, IInterface* AServeur,
    const QString& ANomServeur, const QString& AChemin, const TypeLoginChiffre& ALogin,
    const TypeMotDePasseChiffre& AMotDePasse, const QString& AComplement)
{
    TypeParametresServiceNTServeurDonnees p;
    p.InformationApplication = AInformationApplication;
    p.Contexte = AContexte;
    p.Serveur = AServeur;
    p.NomServeur = ANomServeur;
    p.PrefixeNomService = QLatin1String(ServeurMD::PrefixeNomService);
    p.PrefixeTitre = QLatin1String(ServeurMD::PrefixeTitre);
    p.Description = LoadResString(SDescriptionServeurMD);
    p.Chemin = AChemin;
    p.DescriptionLongue = p.Description;
    p.Numero = ServeurMD::NumeroFixe;
    p.Login = ALogin;
    p.MotDePasse = AMotDePasse;
    p.Complement = AComplement;
    return p;
}

TInstanciateurParametresServiceNTServeurMD::TInstanciateurParametresServiceNTServeurMD(
    IInformationApplication* AInformationApplication, IInterface* AContexte, IInterface* AServeur, const QString& AChemin)
    : inherited(true), FInformationApplication(AInformationApplication), FContexte(AContexte), FServeur(AServeur),
      FChemin(AChemin)
{
}

TypeParametresServiceNTServeurDonnees TInstanciateurParametresServiceNTServeurMD::Instancier(const QString& ANomServeur)
{
    return ParametresServiceNTServeurMD(FInformationApplication.Get(), FContexte.Get(), FServeur.Get(), ANomServeur,
                                        FChemin, TypeLoginChiffre(), TypeMotDePasseChiffre(), QString());
}
