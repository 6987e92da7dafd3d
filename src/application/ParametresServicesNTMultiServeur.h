#pragma once
// The service parameters of one server among several of the same product on one machine: the
// identifier and title are made from the server's name (the instance key) and the product's
// version, and the descendants give the label of the instance shown in the title.
#include "application/ParametresServiceNT.h"
#include "application/identite/InformationApplication.h"
#include "core/Format.h"
#include "core/text/MethodesMathematique.h"

class TParametresServicesNTMultiServeur : public TParametresServiceNT
{
    VW_CLASS(TParametresServicesNTMultiServeur, TParametresServiceNT)
public:
    TParametresServicesNTMultiServeur(IInformationApplication* AInformationApplication,
                                      ICompagnonParametresServicesNT* ACompagnon, const QString& ANomServeur,
                                      const QString& APrefixeIdentifiant, const QString& APrefixeTitre,
                                      const QString& ADescription, const QString& AExecutable,
                                      const QStringList& ADependances = {}, const TypeLoginChiffre& ALogin = {},
                                      const TypeMotDePasseChiffre& AMotDePasse = {})
        : inherited(ACompagnon, QString(), ADescription, AExecutable, QString(), ADependances, ALogin, AMotDePasse),
          FInformationApplication(AInformationApplication), FNomServeur(ANomServeur),
          FPrefixeIdentifiant(APrefixeIdentifiant), FPrefixeTitre(APrefixeTitre)
    {
    }
    // The instance key alone: no prefixes, description or executable.
    TParametresServicesNTMultiServeur(IInformationApplication* AInformationApplication, const QString& ACleInstance)
        : TParametresServicesNTMultiServeur(AInformationApplication, nullptr, ACleInstance, QString(), QString(), QString(),
                                            QString())
    {
    }

    // "%s%d%dService%x": the identifier prefix, the version's first two numbers, the checksum of
    // the server's name.
    QString GetIdentifiant() override
    {
        uint32_t majeur = 0, mineur = 0;
        Numeros(majeur, mineur);
        return Format(QStringLiteral("%s%d%dService%x"), {FPrefixeIdentifiant, majeur, mineur, Somme()});
    }
    // " -Serveur \"%s\"" with the server's name (its quotes and backslashes escaped, so that the
    // service manager reads the name back whole).
    QString GetParametresLigneDeCommande() override
    {
        QString nom = FNomServeur;
        nom.replace(u'\\', QStringLiteral("\\\\"));
        nom.replace(u'"', QStringLiteral("\\\""));
        return Format(QStringLiteral(" -Serveur \"%s\""), {nom});
    }
    // "%s %d%d %s (%x)": the title prefix, the two numbers, GetNomAffichageServeur, the checksum.
    QString GetTitre() override
    {
        uint32_t majeur = 0, mineur = 0;
        Numeros(majeur, mineur);
        return Format(QStringLiteral("%s %d%d %s (%x)"), {FPrefixeTitre, majeur, mineur, GetNomAffichageServeur(), Somme()});
    }

    // The server's display name: the label of the instance.
    virtual QString GetNomAffichageServeur() { return LibelleInstance(); }
    // The text the display name shows for the instance.
    virtual QString LibelleInstance() = 0;

    const QString& CleInstance() const { return FNomServeur; }
    RefPtr<IInformationApplication> InformationApplication() const { return FInformationApplication; }

private:
    uint32_t Somme() const { return TMethodesMathematique::Crc32_Old(FNomServeur); }
    void Numeros(uint32_t& AMajeur, uint32_t& AMineur) const
    {
        AMajeur = AMineur = 0;
        if (!FInformationApplication) return;
        const TypeVersion v = FInformationApplication->GetVersion();
        AMajeur = v.Numeros.value(0);
        AMineur = v.Numeros.value(1);
    }

    RefPtr<IInformationApplication> FInformationApplication;
    QString FNomServeur;
    QString FPrefixeIdentifiant;
    QString FPrefixeTitre;
};
