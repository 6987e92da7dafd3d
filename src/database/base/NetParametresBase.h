#pragma once
// The persistence of a base's parameter groups: one object per group, named by the tag written
// ahead of the group's data; the "PARAMBASE" item through which parameter-modification commands
// reach the groups; the "NOTIFICATIONS" item through which the notification commands of a live
// flow are delivered.
#include "database/base/NetBase.h"
#include <QHash>

// Where a group's change goes to be journalled: the transactional base.
struct IGestionNetModifParametreBase : virtual IInterface
{
    VW_INTERFACE(IGestionNetModifParametreBase, "{F3CFB414-BA89-4C0E-84D2-4A1BF1FAA7A9}")
    virtual void EnregistrerModificationParametre(const QString& ANomParametres, int32_t ANumero,
                                                  const QList<RefPtr<ICustomParametre>>& AParametres, bool AForce) = 0;
};

class TNetParametresBase : public TAvecInterfaces<TObjetInterfacable, IPersistanceParametresBase>
{
    VW_CLASS(TNetParametresBase, TObjetInterfacable)
public:
    // Owned by its dictionary. Unless the base is a copy, the group is linked to this object
    // and to the base's transactions.
    TNetParametresBase(TNetBase* ANetBase, const QString& ANom, TParametresBase* AParametres);
    ~TNetParametresBase() override;
    // The group lets this object go before it is freed.
    bool BeforeDestruction() override;

    // The name, then a descendant's data.
    virtual void Serialiser(IFormatter* AFormateur);
    // Raises EExceptionLectureFichier when the name read is not this one's (case aside).
    virtual void Deserialiser(IFormatter* AFormateur);

    // IPersistanceParametresBase
    void EnregistrerModification(TParametresBase* AParametres, int32_t ANumero,
                                 const QList<RefPtr<ICustomParametre>>& AValeurs, int32_t AHigh, bool AFlag) override;
    bool PeutModifier() override;
    int32_t GetGenreBase() override;
    QString GetNomFichierBase() override;
    bool GetIndicateurBase() override;

    const QString& Nom() const { return FNom; }
    TNetBase* NetBase() const { return FNetBase; }
    TParametresBase* Parametres() const { return FParametres; }
    TDictionnaireConvertisseurs* Convertisseurs() const { return FConvertisseurs; }

private:
    bool Lie() const;

    QString FNom;
    TNetBase* FNetBase;                       // not owned
    TParametresBase* FParametres;             // not owned
    TDictionnaireConvertisseurs* FConvertisseurs;   // the base's at construction
};

class TDictionnaireNetParametresBase
{
public:
    TDictionnaireNetParametresBase() = default;
    TDictionnaireNetParametresBase(const TDictionnaireNetParametresBase&) = delete;
    TDictionnaireNetParametresBase& operator=(const TDictionnaireNetParametresBase&) = delete;
    ~TDictionnaireNetParametresBase();

    // A second object under the same name is refused; the dictionary owns what it holds.
    void AjouterNetParametresBase(TNetParametresBase* AObjet);
    TNetParametresBase* GetParametre(const QString& ANom) const { return FObjets.value(ANom); }
    int32_t Count() const { return int32_t(FObjets.size()); }

private:
    QHash<QString, TNetParametresBase*> FObjets;
};

class TNetDonneeParametresBase : public TCustomNetDonnee
{
    VW_CLASS(TNetDonneeParametresBase, TCustomNetDonnee)
public:
    static const QString NomDonnee;
    explicit TNetDonneeParametresBase(TNetBase* ANetBase);

    void AjouterNetParametresBase(TNetParametresBase* AObjet);
    TDictionnaireNetParametresBase& Dictionnaire() { return FDictionnaire; }

    // A parameter-modification command reaches the group registered under its name.
    RefPtr<IResultat> ExecuterCommande(TCommandeModification* ACommande) override;
    // The groups travel in the PARAM block: this item's DATA block is empty.
    RefPtr<IResultat> LireEntete(IFormatter*, IContexteSerialisation*) override { return {}; }
    RefPtr<IResultat> LireDonnee(IFormatter*, IContexteSerialisation*) override { return {}; }
    RefPtr<IResultat> EcrireEntete(IFormatter*, IContexteSerialisation*) override { return {}; }
    RefPtr<IResultat> EcrireDonnee(IFormatter*, IContexteSerialisation*) override { return {}; }

private:
    TDictionnaireNetParametresBase FDictionnaire;
};

class TNetDonneeNotification : public TCustomNetDonnee
{
    VW_CLASS(TNetDonneeNotification, TCustomNetDonnee)
public:
    static const QString NomDonnee;
    explicit TNetDonneeNotification(TNetBase* ANetBase);

    // Delivered to the interlocutor of the base of record tables; Delivrer itself lets through
    // only the commands of a live flow of the connected server.
    RefPtr<IResultat> ExecuterCommande(TCommandeModification* ACommande) override;
    RefPtr<IResultat> LireEntete(IFormatter*, IContexteSerialisation*) override { return {}; }
    RefPtr<IResultat> LireDonnee(IFormatter*, IContexteSerialisation*) override { return {}; }
    RefPtr<IResultat> EcrireEntete(IFormatter*, IContexteSerialisation*) override { return {}; }
    RefPtr<IResultat> EcrireDonnee(IFormatter*, IContexteSerialisation*) override { return {}; }

private:
    TBaseXi* FBaseXi;   // the base's
};
