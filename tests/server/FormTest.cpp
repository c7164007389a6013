/*
 * Feeds form-encoded text to Form::Parse and checks how One and Count tell single, empty, repeated
 * and missing fields apart, and which texts fail to parse.
 */
#include "text/Form.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(FormTest, DecodesFieldsAndTellsMissingFromRepeated) {
    std::optional<Form> form =
        Form::Parse("email=a%40b.com&password=p+w%2B%26x&flag&empty=&json=a%3D%3D&json=b");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->One("email"), "a@b.com");
    EXPECT_EQ(form->One("password"), "p w+&x");
    EXPECT_EQ(form->One("flag"), "");
    EXPECT_EQ(form->One("empty"), "");
    EXPECT_EQ(form->Count("json"), 2U);
    // json came twice, so One gives no value, just as for a missing field; Count tells the two
    // apart.
    EXPECT_FALSE(form->One("json"));
    EXPECT_EQ(form->Count("missing"), 0U);
    EXPECT_FALSE(form->One("missing"));
}

TEST(FormTest, RefusesBrokenEscapes) {
    for (const char* text : {"a=%", "a=%4", "a=%zz", "%G1=x", "a=1&b=%2"}) {
        EXPECT_FALSE(Form::Parse(text)) << text;
    }
    EXPECT_TRUE(Form::Parse(""));
    EXPECT_TRUE(Form::Parse("&&a=1&"));
}

}  // namespace
}  // namespace server
