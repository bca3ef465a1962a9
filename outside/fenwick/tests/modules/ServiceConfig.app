# The frame's test view module.

[Modules]
fenwick_test_views.so
