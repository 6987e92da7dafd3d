#pragma once
// Registry of named type and class descriptions, and the instantiators attached to them.
#include "core/ClasseFinalisable.h"
#include "core/ObjetInterfacable.h"
#include "core/TailleEnsemble.h"
#include <QList>
#include <atomic>
#include <mutex>

struct IInstanciateur : virtual IInterface
{
    VW_INTERFACE(IInstanciateur, "{5449CB8D-ED4A-4D07-BB78-D8E2E1175E9C}")
    virtual TObject* Instancier() = 0;
    virtual RefPtr<IInterface> InstancierInterface() = 0;
};

struct IMetaInfo : virtual IInterfaceExtensible
{
    VW_INTERFACE(IMetaInfo, "{BD0B6898-ECD0-4D46-A6B3-E849B318AFCF}")
    virtual QString GetNom() = 0;
};

struct IMetaInfoClasse : virtual IMetaInfo
{
    VW_INTERFACE(IMetaInfoClasse, "{1032C9E9-1AF3-4EB9-BB34-476839E930CA}")
    virtual TClass GetClasse() = 0;
    virtual RefPtr<IMetaInfoClasse> GetMetaInfoParent() = 0;
};

struct IAvecMetaInfoClasse : virtual IInterface
{
    VW_INTERFACE(IAvecMetaInfoClasse, "{754F21B9-99BF-4CA4-99E3-26A933E11CAA}")
    virtual RefPtr<IMetaInfoClasse> GetMetaInfoClasse() = 0;
};

struct ICacheGuid : virtual IInterface
{
    VW_INTERFACE(ICacheGuid, "{47298CCE-EEB3-4DE8-9E02-82E05759F2D2}")
    virtual TGUID GetGuid() = 0;
    virtual void SetGuid(const TGUID& AGuid) = 0;
    virtual int32_t GetGuidValide() = 0;
    virtual void SetGuidValide(int32_t AValide) = 0;
};

class TCustomInstanciateur : public TAvecInterfaces<TObjetInterfacable, IInstanciateur>
{
    VW_CLASS(TCustomInstanciateur, TObjetInterfacable)
public:
    explicit TCustomInstanciateur(TClass AClasse) : inherited(true), FClasse(AClasse) {}
    TObject* Instancier() override = 0;
    RefPtr<IInterface> InstancierInterface() override;
    TClass Classe() const { return FClasse; }

protected:
    TClass FClasse;
};

class TMetaInfo : public TAvecInterfaces<TObjetInterfacableExtensible, ICacheGuid, IAvecMetaInfoClasse, IMetaInfo>
{
    VW_CLASS(TMetaInfo, TObjetInterfacableExtensible)
public:
    TMetaInfo(const TGUID& AGuid, int32_t AGuidValide, const QString& ANom);

    QString GetNom() override { return FNom; }
    TGUID GetGuid() override { return FGuid; }
    void SetGuid(const TGUID& AGuid) override { FGuid = AGuid; }
    int32_t GetGuidValide() override { return FGuidValide; }
    void SetGuidValide(int32_t AValide) override { FGuidValide = AValide; }
    RefPtr<IMetaInfoClasse> GetMetaInfoClasse() override;
    bool AjouterExtension(const TGUID& AGuid, IAvecConteneur* AExtension) override
    {
        return TObjetInterfacableExtensible::AjouterExtension(AGuid, AExtension);
    }

private:
    TGUID   FGuid;
    int32_t FGuidValide;
    QString FNom;
};

class TMetaInfoClasse : public TAvecInterfaces<TMetaInfo, IMetaInfoClasse>
{
    VW_CLASS(TMetaInfoClasse, TMetaInfo)
public:
    TMetaInfoClasse(const QString& ANom, TClass AClasse, const RefPtr<IMetaInfoClasse>& AParent);
    TClass GetClasse() override { return FClasse; }
    RefPtr<IMetaInfoClasse> GetMetaInfoParent() override { return FMetaInfoParent; }

private:
    TClass FClasse;
    RefPtr<IMetaInfoClasse> FMetaInfoParent;
};

class TListeMetaInfo : public TObject
{
    VW_CLASS(TListeMetaInfo, TObject)
public:
    RefPtr<IMetaInfo> GetMetaInfo(const TGUID& AGuid, const QString& ANom, const QStringList& AAlias);
    RefPtr<IMetaInfoClasse> GetMetaInfoClasse(TClass AClasse);
    RefPtr<IMetaInfo> GetMetaInfoParNom(const QString& ANom);

private:
    QHash<QString, QList<RefPtr<IMetaInfo>>> FAssocStringInterface;
    QHash<TGUID, RefPtr<IMetaInfo>>          FAssocGuidInterface;
};

class TDeclarationsDemarrage;

class TSingletonMetaInfo : public TClasseFinalisable
{
    VW_CLASS(TSingletonMetaInfo, TClasseFinalisable)
    VW_CLASSE_FINALISABLE(TSingletonMetaInfo)
public:
    static RefPtr<IMetaInfo> GetMetaInfo(const TGUID& AGuid, const QString& ANom, const QStringList& AAlias = {});
    static RefPtr<IMetaInfoClasse> GetMetaInfoClasse(TClass AClasse);
    static RefPtr<IMetaInfo> GetMetaInfoParNom(const QString& ANom);
    static void EntrerSectionCritique();
    static void SortirSectionCritique();
    static void Finaliser();

    // Interface types: the GUID and name come from the declaration.
    template <typename I>
    static RefPtr<IMetaInfo> GetMetaInfo(const QStringList& AAlias = {})
    {
        return GetMetaInfo(I::IID, QString::fromLatin1(I::NomInterface), AAlias);
    }

    // Changes when the registry is made or finalised, and when a module registers start-up
    // declarations: a description kept outside the registry holds only for the generation in
    // which it was found (until then the registry keeps it alive).
    static uint32_t Generation() { return FGeneration.load(std::memory_order_acquire); }

private:
    friend class TDeclarationsDemarrage;
    static TListeMetaInfo* Liste();
    static void ExecuterDeclarationsDemarrage();
    static void NouvelleGeneration() { FGeneration.fetch_add(1, std::memory_order_acq_rel); }

    // Constant-initialised: start-up declarations change it before main.
    static inline constinit std::atomic<uint32_t> FGeneration{1};
};

// A module's start-up declarations: the classes it writes or re-creates by name. A module
// registers them once, with a static object in one of its sources:
//
//     const TDeclarationsDemarrage GDeclarations(&DeclarerClassesDuModule);
//
// The registry runs every registered function when it is made, and any registered later before
// its next use, so that each program linking the module knows those names before it reads its
// first stream, without a call of its own. A function may run again after the registry has been
// finalised and made anew: it declares, it does not count.
class TDeclarationsDemarrage
{
public:
    explicit TDeclarationsDemarrage(void (*ADeclarer)());
    TDeclarationsDemarrage(const TDeclarationsDemarrage&) = delete;
    TDeclarationsDemarrage& operator=(const TDeclarationsDemarrage&) = delete;

private:
    friend class TSingletonMetaInfo;
    void (*FDeclarer)();
    const TDeclarationsDemarrage* FSuivante;
};

// Brackets registry look-ups made off the main thread or by formatters.
class TVerrouMetaInfo
{
public:
    TVerrouMetaInfo() { TSingletonMetaInfo::EntrerSectionCritique(); }
    ~TVerrouMetaInfo() { TSingletonMetaInfo::SortirSectionCritique(); }
    TVerrouMetaInfo(const TVerrouMetaInfo&) = delete;
    TVerrouMetaInfo& operator=(const TVerrouMetaInfo&) = delete;
};
