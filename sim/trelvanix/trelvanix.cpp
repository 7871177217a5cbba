extern "C" void dummy_placeholder() {}
