// The SMS control over the provider it was made with: the account and the
// options it passes on, the off-line answers without a provider, and the
// provider of the installation taken when the control is made.
#include "ZZSMS.h"

#include <gtest/gtest.h>

#include "RecordingSmsProvider.h"

TEST(SmsControl, WithoutAProviderEverythingIsOffLine)
{
    // The null provider is passed explicitly; the constructor without arguments would look for the
    // installed one instead.
    TSMSSX control(nullptr);
    EXPECT_EQ(control.Send(QStringLiteral("+39333"), QStringLiteral("ciao")), sms::offline);
    EXPECT_EQ(control.SendNotify(QStringLiteral("+39333"), QStringLiteral("ciao")), sms::offline);
    // Credit reports being off line with a negative number, while the two counts of waiting
    // messages simply give 0.
    EXPECT_LT(control.CheckCredits(), 0);
    EXPECT_EQ(control.ReceiveSMS(), 0);
    QString number, text;
    EXPECT_FALSE(control.ReceiveSingleSMS(number, text));
    EXPECT_EQ(control.CheckNotifications(), 0);
}

TEST(SmsControl, PassesTheAccountAndTheOptionsToItsProvider)
{
    auto provider = std::make_shared<sms::recording_provider>();
    // An answer other than sent shows that the control hands back the provider's own code and does
    // not make up a success.
    provider->answer = sms::no_credit;
    provider->credit = 125000;
    TSMSSX control(provider);
    control.set_Login(QStringLiteral("conto"));
    control.set_Password(QStringLiteral("segreta"));
    control.set_Sender(QStringLiteral("VELMORA"));
    control.set_Flash(true);
    control.set_Quality(2);
    control.set_ProxyAddress(QStringLiteral("http://proxy:3128"));

    EXPECT_EQ(control.Send(QStringLiteral("+39333"), QStringLiteral("primo")), sms::no_credit);
    EXPECT_EQ(control.SendNotify(QStringLiteral("+39444"), QStringLiteral("secondo")), sms::no_credit);
    EXPECT_EQ(control.CheckCredits(), 125000);

    // Both requests are recorded although the answer was a refusal. The size is asserted first
    // because the elements are read by index below.
    ASSERT_EQ(provider->sent_requests.size(), 2);
    const auto& primo = provider->sent_requests[0];
    EXPECT_EQ(primo.from.login, QStringLiteral("conto"));
    EXPECT_EQ(primo.from.password, QStringLiteral("segreta"));
    EXPECT_EQ(primo.from.sender, QStringLiteral("VELMORA"));
    EXPECT_EQ(primo.from.proxy_address, QStringLiteral("http://proxy:3128"));
    EXPECT_EQ(primo.message.number, QStringLiteral("+39333"));
    EXPECT_EQ(primo.message.text, QStringLiteral("primo"));
    EXPECT_TRUE(primo.message.flash);
    EXPECT_EQ(primo.message.quality, 2);
    // The notify flag depends on the method called: Send leaves it off and SendNotify turns it on.
    // The other options are set once on the control and go with the request.
    EXPECT_FALSE(primo.message.notify);
    EXPECT_TRUE(provider->sent_requests[1].message.notify);
}

TEST(SmsControl, ReceivedMessagesAreTakenOneByOne)
{
    auto provider = std::make_shared<sms::recording_provider>();
    // Messages and delivery notices are kept in separate lists, so emptying one must leave the
    // other untouched.
    provider->inbox = {{QStringLiteral("+391"), QStringLiteral("uno")},
                       {QStringLiteral("+392"), QStringLiteral("due")}};
    provider->notices = {{QStringLiteral("+393"), QStringLiteral("consegnato")}};
    TSMSSX control(provider);
    // ReceiveSMS gives the number of messages, 2 here; ReceiveSingleSMS then hands them out in
    // arrival order through its two reference arguments and returns false at the third call.
    EXPECT_EQ(control.ReceiveSMS(), 2);
    QString number, text;
    ASSERT_TRUE(control.ReceiveSingleSMS(number, text));
    EXPECT_EQ(number, QStringLiteral("+391"));
    EXPECT_EQ(text, QStringLiteral("uno"));
    ASSERT_TRUE(control.ReceiveSingleSMS(number, text));
    EXPECT_EQ(text, QStringLiteral("due"));
    EXPECT_FALSE(control.ReceiveSingleSMS(number, text));

    // The notices follow the same two steps, count first and then one at a time, and still number
    // 1 after the inbox has been used up.
    EXPECT_EQ(control.CheckNotifications(), 1);
    ASSERT_TRUE(control.CheckSingleNotification(number, text));
    EXPECT_EQ(text, QStringLiteral("consegnato"));
}

TEST(SmsControl, TakesTheConfiguredProviderWhenMade)
{
    auto provider = std::make_shared<sms::recording_provider>();
    {
        // The installation lasts as long as this object. The control is declared after it, inside
        // the same block, so it finds the provider when it is made.
        sms::provider_installation installed(provider);
        TSMSSX control;
        EXPECT_EQ(control.Send(QStringLiteral("1"), QStringLiteral("x")), sms::sent);
    }
    EXPECT_EQ(provider->sent_requests.size(), 1);
    // Once the block has ended, a new control finds no provider and is off line; the count below
    // stays at 1, so this second message never reached the old one.
    TSMSSX after;
    EXPECT_EQ(after.Send(QStringLiteral("1"), QStringLiteral("x")), sms::offline);
    EXPECT_EQ(provider->sent_requests.size(), 1);
}
