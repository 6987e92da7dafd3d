#pragma once
// The factory of wait windows: it creates, shows, updates and frees them by identifier. With
// deferred creation a window is made only when it is first shown; everything said to it before
// is recorded and replayed then, so an operation that ends before its window is needed makes
// none (the other windows stay disabled meanwhile all the same).
#include "CommunProduits/Affichage/forms/VWMerePatience.h"

#include <QHash>
#include <QPointer>

class TVWMerePatience;

struct TypeInfoCreationDiffereeMerePatience
{
    QPointer<QWidget> ProprietaireInit;
    WId HandleProprietaireInit = 0;
    RefPtr<IDesactivateurFenetres> DesactivateurFenetres;
    TVWPatienceOptions Options;
    QString Caption;
    QString ChangeTitre;
    QString TexteInfo;
    int32_t ValeurMin = 0;
    int32_t ValeurMax = 0;
    int32_t Valeur = 0;
    bool ChangeTitreModifie = false;
    bool TexteInfoModifie = false;
    bool ValeurMinModifiee = false;
    bool ValeurMaxModifiee = false;
    bool ValeurModifiee = false;

    // Notes the foreground form and disables the other windows at once.
    static TypeInfoCreationDiffereeMerePatience Create(TVWPatienceOptions AOptions, const QString& ACaption);
    // The form noted at recording while it is still there and visible, else today's foreground.
    QWidget* Proprietaire() const;
};

class TFabriqueMerePatience
    : public TAvecInterfaces<TObjetInterfacable, IFabriqueMerePatience, IFabriqueProgressionAsync,
                             IFabriqueProgressionAsyncLocale>
{
    VW_CLASS(TFabriqueMerePatience, TObjetInterfacable)
public:
    explicit TFabriqueMerePatience(bool ACreationDifferee);
    ~TFabriqueMerePatience() override;

    // IFabriqueProgressionAsync. An identifier already used raises EListError.
    void Instancier(const TGUID& AIdentifiant, TVWPatienceOptions AOptions, const QString& ACaption) override;
    void Liberer(const TGUID& AIdentifiant) override;
    void Afficher(const TGUID& AIdentifiant) override;
    void Masquer(const TGUID& AIdentifiant) override;
    void SetChangeTitre(const TGUID& AIdentifiant, const QString& ATexte) override;
    void SetTexteInfo(const TGUID& AIdentifiant, const QString& ATexte) override;
    void SetValeur(const TGUID& AIdentifiant, int32_t AValeur) override;
    void SetValeurMin(const TGUID& AIdentifiant, int32_t AValeurMin) override;
    void SetValeurMax(const TGUID& AIdentifiant, int32_t AValeurMax) override;
    void SetOptions(const TGUID& AIdentifiant, TVWPatienceOptions AOptions) override;
    // IFabriqueProgressionAsyncLocale: True and the empty rectangle without a created window.
    bool Interruption(const TGUID& AIdentifiant) override;
    void NettoyerInterruption(const TGUID& AIdentifiant) override;
    QRect GetScreenRect(const TGUID& AIdentifiant) override;
    // IFabriqueMerePatience
    void FenetreDetruite(const TGUID& AIdentifiant) override;

    // Nil when the window is not created.
    TVWMerePatience* Fenetre(const TGUID& AIdentifiant) const { return FFenetres.value(AIdentifiant); }
    bool CreationEnregistree(const TGUID& AIdentifiant) const { return FCreations.contains(AIdentifiant); }
    int32_t NombreFenetres() const { return int32_t(FFenetres.size()); }

private:
    bool FCreationDifferee;
    QHash<TGUID, TVWMerePatience*> FFenetres;   // not owned: each belongs to its owner form
    QHash<TGUID, TypeInfoCreationDiffereeMerePatience> FCreations;
};

// A new factory behind the framework's progress factory.
RefPtr<IFabriqueProgression> CreerFabriqueMerePatience(bool ACreationDifferee);
// A ready indicator whose window exists, hidden, until its owner shows it.
RefPtr<IProgression> CreerProgression(TVWPatienceOptions AOptions, const QString& ACaption);
