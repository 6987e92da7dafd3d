#pragma once
// The page "UTILISATEURS" of an entity that holds a user base: its frame is made each time the
// page is shown, over the entity's own user base.
#include "console/shell/InstanciateurFrameAS.h"
#include "console/users/SupTraitementImportUtilisateurs.h"

#include <memory>

struct IGestionBaseUtilisateurs;
struct IGestionDroitsFonctionnelsAdmin;

class TInstanciateurFrameMDUtilisateurs : public TInstanciateurFrameAS
{
    VW_CLASS(TInstanciateurFrameMDUtilisateurs, TInstanciateurFrameAS)
public:
    // The recovery job is owned. AServeurDonnees: the data server's GUID the page is used from
    // (empty on the controller: number 0).
    TInstanciateurFrameMDUtilisateurs(TEntiteAdministrable* AEntite, IGestionBaseUtilisateurs* ABase,
                                      IGestionDroitsFonctionnelsAdmin* ADroits, int32_t AOnglets,
                                      TTraitementRecuperationUtilisateurs* ARecuperation, IGestionImportUtilisateurs* AImport,
                                      TObject* AExtra, const QString& AServeurDonnees = {});
    ~TInstanciateurFrameMDUtilisateurs() override;

    QWidget* CreerFrame(QWidget* AOwner) override;

    IGestionBaseUtilisateurs* Base() const { return FBase.Get(); }
    int32_t Onglets() const { return FOnglets; }

private:
    RefPtr<IGestionBaseUtilisateurs> FBase;
    RefPtr<IGestionDroitsFonctionnelsAdmin> FDroits;
    int32_t FOnglets;
    std::unique_ptr<TTraitementRecuperationUtilisateurs, FreeObjectDeleter> FRecuperation;
    RefPtr<IGestionImportUtilisateurs> FImport;
    TObject* FExtra;
    QString FServeurDonnees;
};

// The number of a data server in the loaded user base: the stored GUID, or the entity's when
// none was stored; 0 when no base is loaded or the base does not know it.
uint32_t NumeroServeurDonneesDeGUID(IGestionBaseUtilisateurs* ABase, const QString& AGUIDMemorise, const QString& AGUIDEntite);
