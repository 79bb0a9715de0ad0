#include "platform/storage/sigv4.h"

#include <gtest/gtest.h>

#include "testing/testing.h"

namespace orvane::storage {
namespace {

// The "GET Object" example of AWS's Signature Version 4 documentation for S3.
SigningRequest aws_get_example() {
  SigningRequest r;
  r.method = "GET";
  r.canonical_uri = "/test.txt";
  r.payload_hash = kEmptyPayloadHash;
  r.amz_date = "20130524T000000Z";
  r.region = "us-east-1";
  r.headers = {{"host", "examplebucket.s3.amazonaws.com"},
               {"range", "bytes=0-9"},
               {"x-amz-content-sha256", kEmptyPayloadHash},
               {"x-amz-date", "20130524T000000Z"}};
  return r;
}

TEST(SigV4, MatchesTheDocumentedGetObjectExample) {
  SigningRequest r = aws_get_example();
  EXPECT_EQ(
      canonical_request(r),
      "GET\n/test.txt\n\nhost:examplebucket.s3.amazonaws.com\nrange:bytes=0-9\n"
      "x-amz-content-sha256:e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855\n"
      "x-amz-date:20130524T000000Z\n\nhost;range;x-amz-content-sha256;x-amz-date\n"
      "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(authorization(r, "AKIAIOSFODNN7EXAMPLE", "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY"),
            "AWS4-HMAC-SHA256 Credential=AKIAIOSFODNN7EXAMPLE/20130524/us-east-1/s3/aws4_request, "
            "SignedHeaders=host;range;x-amz-content-sha256;x-amz-date, "
            "Signature=f0e8bdb87c964420e857bd35b5d6ed310bd44f0170aba48dd91039c6036bdb41");
}

TEST(SigV4, HashesAndEncoding) {
  EXPECT_EQ(sha256_hex(""), kEmptyPayloadHash);
  EXPECT_EQ(sha256_hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(uri_encode("Unidade 1/contrato (2)ç.pdf", true),
            "Unidade%201/contrato%20%282%29%C3%A7.pdf");
  EXPECT_EQ(uri_encode("a/b~c", false), "a%2Fb~c");

  orvane::testing::TempDir d;
  std::string data(200000, 'q');
  orvane::testing::write_file(d.path() / "f", data);
  EXPECT_EQ(sha256_file_hex(d.path() / "f"), sha256_hex(data));
  EXPECT_THROW(sha256_file_hex(d.path() / "falta"), std::runtime_error);
}

}  // namespace
}  // namespace orvane::storage
