import Quorvel as Q

// A plain screen standing for the steps below the vehicle details in a test's stack.
Q.QuorvelView {
}
