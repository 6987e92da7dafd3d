#pragma once
// The skin manager: it gives the program its look (the light or dark style), owns the skin data
// of the program (number 0, the application's own, and number 1, the window skin every form
// takes) and offers the two built-in lists of colour sets, sorted by name. Made by the graphical
// application object before any form and registered in the extensions dictionary under
// IGestionSkin; the forms look it up there and never hold it.
#include "CommunProduits/Affichage/controles/Skinnable.h"
#include "core/ObjetInterfacable.h"
#include "core/containers/ComparerObjetsParRefs.h"

#include <QString>
#include <map>
#include <memory>
#include <vector>

class QObject;
class TGestionnaireInvocateursMultiples;

struct IGestionSkin : virtual IInterface
{
    VW_INTERFACE(IGestionSkin, "{5B0C7E1D-3F2A-4C8B-9E61-7A4D2B9C0F35}")
    // Another number than 0 or 1 raises EArgumentOutOfRangeException.
    virtual TVWSkinData* GetSkinData(int32_t ANumero) = 0;
    // The component must answer ISkinnable (EIntfCastError otherwise); its children get the
    // skin data through it.
    virtual void AppliquerSkin(QObject* AComposant, int32_t ANumero) = 0;
    virtual TJeuxCouleurs GetJeuCouleursSkin(int32_t ANumero) = 0;
    // A key never set raises EListError.
    virtual TJeuxCouleurs GetJeuCouleurs(int32_t ACle) = 0;
    // Stored under the key, then given to the skin data of that number.
    virtual void SetJeuCouleurs(int32_t ACle, const TJeuxCouleurs& AJeuCouleurs) = 0;
    virtual int32_t GetNombreJeuxCouleurs() = 0;
    // Empty at or past the end; a negative position raises EArgumentOutOfRangeException, as in
    // every position-based method below.
    virtual QString GetNomJeuCouleurs(int32_t APosition) = 0;
    // The first set whose name equals ANom ignoring case; false with an empty set otherwise.
    virtual bool GetJeuCouleursParNom(const QString& ANom, TJeuxCouleurs& AJeuCouleurs) = 0;
    // "NEUTRE" at or past the end.
    virtual TJeuxCouleurs GetJeuCouleursParIndex(int32_t APosition) = 0;
    virtual int32_t GetNombreJeuxCouleursSecondaires() = 0;
    virtual QString GetNomJeuCouleursSecondaire(int32_t APosition) = 0;
    virtual bool GetJeuCouleursSecondaireParNom(const QString& ANom, TJeuxCouleurs& AJeuCouleurs) = 0;
    // The second list's "Bleu" at or past the end.
    virtual TJeuxCouleurs GetJeuCouleursSecondaireParIndex(int32_t APosition) = 0;
    virtual TJeuxCouleurs GetJeuCouleursCourant() = 0;
    virtual void SetJeuCouleursCourant(const TJeuxCouleurs& AJeuCouleurs) = 0;
};

// Orders colour sets by name with the user's locale collation, case-sensitive.
class TComparerJeuxCouleurs : public IComparer<TJeuxCouleurs>
{
public:
    int32_t Compare(const TJeuxCouleurs& A, const TJeuxCouleurs& B) const override;
};

class TGestionSkin : public TAvecInterfaces<TObjetInterfacable, IGestionSkin>
{
    VW_CLASS(TGestionSkin, TObjetInterfacable)
public:
    // Activates the style the theme options ask for (none when the theme is off); a style that
    // cannot be loaded raises out of here. AInvocateurs may be nil: nothing is subscribed then.
    explicit TGestionSkin(TGestionnaireInvocateursMultiples* AInvocateurs);
    ~TGestionSkin() override;

    TVWSkinData* GetSkinData(int32_t ANumero) override;
    void AppliquerSkin(QObject* AComposant, int32_t ANumero) override;
    TJeuxCouleurs GetJeuCouleursSkin(int32_t ANumero) override;
    TJeuxCouleurs GetJeuCouleurs(int32_t ACle) override;
    void SetJeuCouleurs(int32_t ACle, const TJeuxCouleurs& AJeuCouleurs) override;
    int32_t GetNombreJeuxCouleurs() override;
    QString GetNomJeuCouleurs(int32_t APosition) override;
    bool GetJeuCouleursParNom(const QString& ANom, TJeuxCouleurs& AJeuCouleurs) override;
    TJeuxCouleurs GetJeuCouleursParIndex(int32_t APosition) override;
    int32_t GetNombreJeuxCouleursSecondaires() override;
    QString GetNomJeuCouleursSecondaire(int32_t APosition) override;
    bool GetJeuCouleursSecondaireParNom(const QString& ANom, TJeuxCouleurs& AJeuCouleurs) override;
    TJeuxCouleurs GetJeuCouleursSecondaireParIndex(int32_t APosition) override;
    TJeuxCouleurs GetJeuCouleursCourant() override;
    void SetJeuCouleursCourant(const TJeuxCouleurs& AJeuCouleurs) override;

    // What the creation loaded: empty (no style), "THEME_VW", "THEME_VWSOMBRE" or the file's name.
    const QString& StyleCharge() const { return FStyleCharge; }

private:
    void ActiverStyle();
    void SetSkinData(int32_t ANumero, std::unique_ptr<TVWSkinData> ASkinData);
    void SurJeuCouleursFenetreChange(const TJeuxCouleurs& AJeuxCouleurs);

    TGestionnaireInvocateursMultiples* FInvocateurs;   // not owned
    TJeuxCouleurs FJeuCouleursCourant;
    std::vector<std::unique_ptr<TVWSkinData>> FSkinData;
    std::vector<TJeuxCouleurs> FJeux;
    std::vector<TJeuxCouleurs> FJeuxSecondaires;
    std::map<int32_t, TJeuxCouleurs> FJeuxParCle;
    QString FStyleCharge;
};

// The manager registered in the extensions dictionary; false and nil when none.
bool TryGetGestionSkin(RefPtr<IGestionSkin>& AGestion);
// The same, raising the dictionary's error when none is registered.
RefPtr<IGestionSkin> GetGestionSkin();
