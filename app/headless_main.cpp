int main() { return 0; }  // placeholder until the hosts land
