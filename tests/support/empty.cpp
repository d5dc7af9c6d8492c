// Keeps the support library non-empty before any harness file exists.
namespace tindora_test_support {
int anchor = 0;
}
