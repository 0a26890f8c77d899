#pragma once

/// A certificate for 127.0.0.1 that nobody vouches for, with its key. Good for nothing but this test.
namespace tavrelon::testing {

inline constexpr const char* selfSignedCertificate = R"pem(-----BEGIN CERTIFICATE-----
MIIBkDCCATagAwIBAgIUAUoC/oHihoBIy8YSYt+Cvfu85WowCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTEyNDIyMzYzN1oYDzIxMjYxMDMx
MjIzNjM3WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAAScyTRpP6mp7dI3DHczAI/isoAtRCF4CkDnTH1vll738OkC0u9OemdT
seeVt0fGGBcAVtwrYCY8h5KkR+3cWOSUo2QwYjAdBgNVHQ4EFgQUEJUI5sFODnO0
khO8MZ10UmcfZ/kwHwYDVR0jBBgwFoAUEJUI5sFODnO0khO8MZ10UmcfZ/kwDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0gAMEUC
IBS3MwJtbn6JvQMNRtgdhjuo/UAFMW363RDjaWVmGMh3AiEA5UJVrUIbO9My5gN4
N+o1Ci/vK2EJOBk7JV4mp50Z4Rc=
-----END CERTIFICATE-----)pem";

inline constexpr const char* selfSignedKey = R"pem(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgts9A/YueeaCeqcyN
19AYMdFCJjsM6nCJ8s+IxTUgxf+hRANCAAScyTRpP6mp7dI3DHczAI/isoAtRCF4
CkDnTH1vll738OkC0u9OemdTseeVt0fGGBcAVtwrYCY8h5KkR+3cWOSU
-----END PRIVATE KEY-----)pem";

}  // namespace tavrelon::testing
