#pragma once
// One address asked of the user (the address a server's test mail goes to).
#include "CommunProduits/Affichage/conteneurs/VWFrame.h"

class TVWEdit;
class TVWLabel;

class TFrameSaisieAdresseEMail : public TVWSkinFrame
{
    VW_CLASS(TFrameSaisieAdresseEMail, TVWSkinFrame)
public:
    explicit TFrameSaisieAdresseEMail(QWidget* AOwner = nullptr);

    // A non-empty text goes into the edit, in red until the user changes it; an empty one
    // changes nothing.
    void SetAdresse(const QString& AAdresse);
    QString GetAdresse() const;

    TVWLabel* lblSaisieAdresse() const { return FlblSaisieAdresse; }
    TVWEdit* edtSaisieAdresse() const { return FedtSaisieAdresse; }

protected:
    void DoShowingChanged() override;

private:
    void VWSkinFrameCreate();
    void AjusterHauteur();

    TVWLabel* FlblSaisieAdresse = nullptr;
    TVWEdit* FedtSaisieAdresse = nullptr;
};
