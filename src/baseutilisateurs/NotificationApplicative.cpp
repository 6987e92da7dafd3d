#include "baseutilisateurs/NotificationApplicative.h"

TXiNotificationApplicativeCP_Base::TXiNotificationApplicativeCP_Base()
{
    FIndexGenreTitre = CreerIndex(false, {QStringLiteral("GenreNotifApp"), QStringLiteral("Titre")});
    FIndexDateCreation = CreerIndex(false, {QStringLiteral("DateCreation")});
}

TXiCibleNotificationApplicative_Base::TXiCibleNotificationApplicative_Base(TXiNotificationApplicative* ANotifications,
                                                                           TXiUtilisateur* AUtilisateurs)
    : FNotifications(ANotifications), FUtilisateurs(AUtilisateurs)
{
    FIndexNotificationUtilisateur =
        CreerIndex(true, {QStringLiteral("NumeroNotificationApplicative"), QStringLiteral("NumeroUtilisateur")});
    FIndexUtilisateur = CreerIndex(false, {QStringLiteral("NumeroUtilisateur")});
}

void TXiCibleNotificationApplicative_Base::DeclarerReferences()
{
    inherited::DeclarerReferences();
    DeclarerReferencesSimples({QStringLiteral("NumeroNotificationApplicative")}, FNotifications, false);
    DeclarerReferencesSimples({QStringLiteral("NumeroUtilisateur")}, FUtilisateurs, false);
}

TXiContexteNotificationApplicative_Base::TXiContexteNotificationApplicative_Base(TXiNotificationApplicative* ANotifications,
                                                                                 TXiUtilisateur* AUtilisateurs)
    : FNotifications(ANotifications), FUtilisateurs(AUtilisateurs)
{
    FIndexNotification = CreerIndex(false, {QStringLiteral("NumeroNotificationApplicative")});
    FIndexContexte = CreerIndex(false, {QStringLiteral("GenreContexte"), QStringLiteral("NumeroContexte")});
}

void TXiContexteNotificationApplicative_Base::DeclarerReferences()
{
    inherited::DeclarerReferences();
    DeclarerReferencesSimples({QStringLiteral("NumeroNotificationApplicative")}, FNotifications, false);
    DeclarerReferencesParGenre(TypeInfo<TypeGenreContexteNotifApp>(), false, {QStringLiteral("NumeroContexte")},
                               QStringLiteral("GenreContexte"), false);
}
