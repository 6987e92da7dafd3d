/*
 * Holds the live OAuth SMTP options, which start as a copy of the defaults, and registers the
 * wrapper that ties them to the option sets.
 */
#include "mail/oauth/OptionsOAuthSmtp.h"
#include "serialisation/optionsets/OptionsWrapperRTTI.h"

const TypeOptionsOAuthSmtp OptionsOAuthSmtpParDefaut{};
// Must stay below the defaults: objects of one source file are initialised in order of definition.
TypeOptionsOAuthSmtp GOptionsOAuthSmtp = OptionsOAuthSmtpParDefaut;

class TOptionsWrapperOAuthSmtp : public TOptionsWrapperRTTI<TypeOptionsOAuthSmtp>
{
    VW_CLASS(TOptionsWrapperOAuthSmtp, TOptionsWrapper)
public:
    TOptionsWrapperOAuthSmtp() : inherited(&GOptionsOAuthSmtp, OptionsOAuthSmtpParDefaut) {}
};

void DeclarerOptionsOAuthSmtp()
{
    TOptionsWrapper::Declarer<TOptionsWrapperOAuthSmtp>();
}
