#pragma once
// The product's part of the service parameters of its data servers: the fixed names and texts,
// and the instantiator the controller entity keeps to make them for a server name. Installing
// and driving the service belongs to the service-manager layer.
#include "application/identite/InformationApplication.h"
#include "core/ResourceString.h"
#include "security/TypeLoginChiffre.h"

VW_RESOURCESTRING_EXTERNE(SDescriptionServeurMD);

namespace ServeurMD {
inline constexpr char PrefixeNomService[] = "SERVEURMD";
inline constexpr char PrefixeTitre[] = "Serveur MD";
inline constexpr int32_t NumeroFixe = -1;
} // namespace ServeurMD

// The values a data server's service parameters are made from, in the order they are given.
struct TypeParametresServiceNTServeurDonnees
{
    RefPtr<IInformationApplication> InformationApplication;
    RefPtr<IInterface> Contexte;   // optional
    RefPtr<IInterface> Serveur;    // optional
    QString NomServeur;
    QString PrefixeNomService;
    QString PrefixeTitre;
    QString Description;
    QString Chemin;
    QString DescriptionLongue;
    int32_t Numero = 0;
    TypeLoginChiffre Login;
    TypeMotDePasseChiffre MotDePasse;
    QString Complement;

    // Format("%s%d%dService%x") of the prefix, the program's major and minor numbers and the
    // CRC-32 (old variant) of the server's name: it depends on nothing else.
    QString NomService() const;
    // Format(" -Serveur \"%s\"") of the server's name.
    QString ParametresLigneDeCommande() const;
};

TypeParametresServiceNTServeurDonnees ParametresServiceNTServeurMD(
    IInformationApplication* AInformationApplication, IInterface* AContexte, IInterface* AServeur,
    const QString& ANomServeur, const QString& AChemin, const TypeLoginChiffre& ALogin,
    const TypeMotDePasseChiffre& AMotDePasse, const QString& AComplement);

struct IInstanciateurParametresServiceNT : virtual IInterface
{
    VW_INTERFACE(IInstanciateurParametresServiceNT, "{27CCD0D5-9A0E-43D9-A738-F61AE710DCFC}")
    virtual TypeParametresServiceNTServeurDonnees Instancier(const QString& ANomServeur) = 0;
};

class TInstanciateurParametresServiceNTServeurMD
    : public TAvecInterfaces<TObjetInterfacable, IInstanciateurParametresServiceNT>
{
    VW_CLASS(TInstanciateurParametresServiceNTServeurMD, TObjetInterfacable)
public:
    TInstanciateurParametresServiceNTServeurMD(IInformationApplication* AInformationApplication, IInterface* AContexte,
                                               IInterface* AServeur, const QString& AChemin);

    // An empty login and password, no complement.
    TypeParametresServiceNTServeurDonnees Instancier(const QString& ANomServeur) override;

private:
    RefPtr<IInformationApplication> FInformationApplication;
    RefPtr<IInterface> FContexte;
    RefPtr<IInterface> FServeur;
    QString FChemin;
};
