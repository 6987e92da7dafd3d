#pragma once
// The hyperlink label that opens the maker's page on the password policy; the password
// settings screens place it next to password fields.
#include "CommunProduits/Affichage/libelles/VWLabel.h"

struct IInformationApplication;

// The maker's page "FaqMotDePasse" for this application.
QString GetUrlFaqMotDePasse(IInformationApplication* AInformationApplication, const QString& ALangue,
                            const QString& AFlag);

class TLabelLienPolitiqueMdP : public TVWLabel
{
public:
    TLabelLienPolitiqueMdP(QWidget* AOwner, IInformationApplication* AInformationApplication);

    const QString& Adresse() const { return FAdresse; }

protected:
    void Click() override;

private:
    QString FAdresse;
};
